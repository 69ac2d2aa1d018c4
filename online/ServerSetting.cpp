/*
 * Picks the address of the web service and brings it to one form. Base takes the first non-empty
 * text among the command line, the environment and the stored settings, and Normalise checks and
 * tidies it. A refused text ends the search, so a bad --server value means offline even when a
 * later source holds a good address.
 */
#include "online/ServerSetting.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace zk {

namespace {
std::string& CommandLine() {
    static std::string url;
    return url;
}
}  // namespace

void ServerSetting::SetCommandLine(std::string url) { CommandLine() = std::move(url); }

std::optional<std::string> ServerSetting::Normalise(std::string_view url, std::string* why) {
    auto refuse = [&](const char* reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t schemeEnd = 0;
    if (lower.rfind("http://", 0) == 0) {
        schemeEnd = 7;
    } else if (lower.rfind("https://", 0) == 0) {
        schemeEnd = 8;
    } else {
        return refuse("it is not an http:// or https:// address");
    }
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return refuse("it holds a space or a control character");
        if (c == '?' || c == '#' || c == '@' || c == '\\') return refuse("it holds a query, fragment or user name");
    }
    std::string base(url);
    while (base.size() > schemeEnd && base.back() == '/') base.pop_back();
    const std::size_t hostEnd = base.find_first_of("/:", schemeEnd);
    if ((hostEnd == std::string::npos ? base.size() : hostEnd) == schemeEnd) return refuse("it names no host");
    base.replace(0, schemeEnd, lower.substr(0, schemeEnd));
    return base;
}

std::optional<std::string> ServerSetting::Base(const EnvLookup& env) {
    auto lookup = [&](const char* name) -> std::optional<std::string> {
        // A given lookup replaces the process environment entirely, even when it returns nothing.
        if (env) return env(name);
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    std::string url;
    std::string from;
    if (!CommandLine().empty()) {
        url = CommandLine();
        from = "--server";
    } else if (auto e = lookup(kEnvName); e && !e->empty()) {
        url = *e;
        from = kEnvName;
    } else {
        url = engine::Settings::Instance().GetString(kSettingKey);
        from = std::string("the stored setting ") + kSettingKey;
    }
    if (url.empty()) return std::nullopt;
    std::string why;
    auto base = Normalise(url, &why);
    // The address itself stays out of the log: a mistyped one may carry a password.
    static std::string warned;  // once per address, however often the state is read
    if (!base && warned != from + url) {
        warned = from + url;
        engine::Log::Warning("online: the server address from " + from + " is not used: " + why);
    }
    return base;
}

}  // namespace zk
