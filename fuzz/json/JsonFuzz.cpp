// Any bytes: the reader refuses them with a reason, or gives a value whose written text reads
// back to the same text (a save written from what was read must not drift).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace {

namespace json = engine::json;

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "fuzz_json: %s: %s\n", what, text.c_str());
    std::abort();
}

void Walk(const json::Value& v, int depth) {
    json::AsInt(v);
    json::AsFloat(v);
    json::AsBool(v);
    json::AsString(v);
    if (depth > 8) return;
    if (v.is_object()) {
        for (const auto& [key, member] : v.items()) {
            json::GetInt(v, key);
            json::GetFloat(v, key);
            json::GetBool(v, key);
            json::GetString(v, key);
            if (json::Find(v, key) != &member) Fail("Find misses a member", key);
            Walk(member, depth + 1);
        }
    } else if (v.is_array()) {
        for (const auto& item : v) Walk(item, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = json::Parse(text, &error);
    if (!value) {
        if (error.empty()) Fail("refused without a reason", std::string(text));
        return 0;
    }
    Walk(*value, 0);
    const std::string once = json::Write(*value);
    const auto again = json::Parse(once, &error);
    if (!again) Fail("written text does not read back", once + " (" + error + ")");
    const std::string twice = json::Write(*again);
    if (twice != once) Fail("written text changes when read and written again", once + " -> " + twice);
    return 0;
}
