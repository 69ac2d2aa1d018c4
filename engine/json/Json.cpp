#include "engine/json/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace engine::json {
namespace {

constexpr std::size_t kMaxDepth = 256;

// Builds the value tree while applying the number rules; the text of every non-plain number is
// seen here, which the DOM parser would already have thrown away.
class Builder {
public:
    Value root;
    std::string error;

    bool null() { return Put(Value(nullptr)); }
    bool boolean(bool b) { return Put(Value(b)); }
    bool number_integer(Value::number_integer_t n) { return Put(Value(Narrow(n))); }
    bool number_unsigned(Value::number_unsigned_t n) {
        return Put(Value(n <= static_cast<Value::number_unsigned_t>(std::numeric_limits<std::int32_t>::max())
                             ? static_cast<std::int32_t>(n)
                             : 0));
    }
    bool number_float(Value::number_float_t d, const Value::string_t& text) {
        if (text.find_first_of("eE") != std::string::npos || text.find('.') == std::string::npos)
            return Put(Value(0));
        float f = 0.0f;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
        if (ec != std::errc() || end != text.data() + text.size()) f = static_cast<float>(d);
        if (!std::isfinite(f)) return Put(Value(0));
        return Put(Value(static_cast<double>(f)));
    }
    bool string(Value::string_t& s) { return Put(Value(std::move(s))); }
    bool binary(Value::binary_t&) { return Fail("binary values are not JSON text"); }
    bool start_object(std::size_t) { return Open(Value::object()); }
    bool key(Value::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Value::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        return Fail(ex.what());
    }

private:
    std::vector<Value*> stack_;
    std::string key_;

    static std::int32_t Narrow(std::int64_t n) {
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return 0;
        return static_cast<std::int32_t>(n);
    }
    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    // Pointers on the stack stay valid: a container only grows after its open child has closed.
    Value* Place(Value v) {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        Value* top = stack_.back();
        if (top->is_array()) {
            top->push_back(std::move(v));
            return &top->back();
        }
        // A repeated key keeps its first place and takes the last value, as the object would.
        Members& members = gathered_[stack_.size() - 1];
        for (auto& [key, value] : members)
            if (key == key_) {
                value = std::move(v);
                return &value;
            }
        members.emplace_back(std::move(key_), std::move(v));
        return &members.back().second;
    }
    bool Put(Value v) {
        Place(std::move(v));
        return true;
    }
    bool Open(Value v) {
        if (stack_.size() >= kMaxDepth) return Fail("nesting deeper than " + std::to_string(kMaxDepth));
        const bool object = v.is_object();
        stack_.push_back(Place(std::move(v)));
        if (object) {
            if (gathered_.size() < stack_.size()) gathered_.resize(stack_.size());
            gathered_[stack_.size() - 1].clear();
        }
        return true;
    }
    bool Close() {
        Value* top = stack_.back();
        if (top->is_object()) {
            Members& members = gathered_[stack_.size() - 1];
            // Keys are unique by now, so the members go straight onto the object's list.
            auto& list = static_cast<Value::object_t::Container&>(top->get_ref<Value::object_t&>());
            list.reserve(members.size());
            for (auto& [key, value] : members) list.emplace_back(std::move(key), std::move(value));
            members.clear();
        }
        stack_.pop_back();
        return true;
    }

    // An open object's members gather here, one list per depth kept for the next object, and
    // move into the object when it closes. The object's own list has const keys, so growing it
    // member by member would copy every member, and everything below it, each time it moved.
    using Members = std::vector<std::pair<std::string, Value>>;
    std::vector<Members> gathered_;
};

void AppendFloat(std::string& out, double d) {
    const float f = static_cast<float>(d);
    if (!std::isfinite(f)) {
        out += "null";
        return;
    }
    char buf[128];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
    std::string_view text(buf, ec == std::errc() ? static_cast<std::size_t>(end - buf) : 0);
    // "-0" would read back as the integer 0 and lose the sign, so negative zero keeps its point.
    if (f == 0.0f && std::signbit(f)) {
        out += "-0.0";
        return;
    }
    out += text;
    // A whole float outside the int32 range would read back as 0 without the point.
    if (text.find('.') == std::string_view::npos &&
        (f >= 2147483648.0f ||  // 2^31: INT32_MAX rounds up to it as a float, so compare with it directly
         f < static_cast<float>(std::numeric_limits<std::int32_t>::min())))
        out += ".0";
}

void AppendValue(std::string& out, const Value& v) {
    switch (v.type()) {
    case Value::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [k, member] : v.items()) {
            if (!first) out += ',';
            first = false;
            out += Value(k).dump(-1, ' ', false, Value::error_handler_t::replace);
            out += ':';
            AppendValue(out, member);
        }
        out += '}';
        break;
    }
    case Value::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& item : v) {
            if (!first) out += ',';
            first = false;
            AppendValue(out, item);
        }
        out += ']';
        break;
    }
    case Value::value_t::number_float:
        AppendFloat(out, v.get<double>());
        break;
    default:
        // Invalid UTF-8 in a string is replaced rather than thrown on: a save must never abort.
        out += v.dump(-1, ' ', false, Value::error_handler_t::replace);
        break;
    }
}

}  // namespace

std::optional<Value> Parse(std::string_view text, std::string* error) {
    // The lexer takes a NUL byte for the end of the input and would drop whatever follows unseen.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = "NUL byte at offset " + std::to_string(nul);
        return std::nullopt;
    }
    Builder builder;
    bool ok = false;
    try {
        ok = Value::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& ex) {
        builder.error = ex.what();
    }
    if (!ok) {
        if (error) *error = builder.error.empty() ? "malformed JSON" : builder.error;
        return std::nullopt;
    }
    return std::move(builder.root);
}

std::string Write(const Value& v) {
    std::string out;
    AppendValue(out, v);
    return out;
}

std::optional<std::int32_t> AsInt(const Value& v) {
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    return std::nullopt;
}

std::optional<float> AsFloat(const Value& v) {
    if (v.is_number()) return static_cast<float>(v.get<double>());
    return std::nullopt;
}

std::optional<bool> AsBool(const Value& v) {
    if (v.is_boolean()) return v.get<bool>();
    return std::nullopt;
}

std::optional<std::string> AsString(const Value& v) {
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

const Value* Find(const Value& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::int32_t GetInt(const Value& object, std::string_view key, std::int32_t fallback) {
    const Value* v = Find(object, key);
    return v ? AsInt(*v).value_or(fallback) : fallback;
}

float GetFloat(const Value& object, std::string_view key, float fallback) {
    const Value* v = Find(object, key);
    return v ? AsFloat(*v).value_or(fallback) : fallback;
}

bool GetBool(const Value& object, std::string_view key, bool fallback) {
    const Value* v = Find(object, key);
    return v ? AsBool(*v).value_or(fallback) : fallback;
}

std::string GetString(const Value& object, std::string_view key, std::string_view fallback) {
    const Value* v = Find(object, key);
    if (v && v->is_string()) return v->get<std::string>();
    return std::string(fallback);
}

}  // namespace engine::json
