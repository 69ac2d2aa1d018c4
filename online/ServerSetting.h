#pragma once
// Which web service the game talks to: `--server URL`, else $ZK_SERVER, else the stored setting
// "ServerUrl". With none (or none usable) the game is offline and no online feature waits.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zk {

class ServerSetting {
public:
    static constexpr const char* kEnvName = "ZK_SERVER";
    static constexpr const char* kSettingKey = "ServerUrl";
    static constexpr const char* kOfflineText = "offline";

    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

    // The --server option of this run; an empty text forgets it.
    static void SetCommandLine(std::string url);

    // The base address (scheme, host, port, optional path; no trailing '/'), or nothing when
    // offline. An unusable address is one log line naming where it came from, and counts as none.
    static std::optional<std::string> Base(const EnvLookup& env = {});

    // `url` as a base address: http or https, a host, no user name, query, fragment, space or
    // control character. Nothing, with the reason, otherwise.
    static std::optional<std::string> Normalise(std::string_view url, std::string* why = nullptr);
};

}  // namespace zk
