#pragma once
// The desktop's stand-in for the host's calls into the bridge: lines NAME=VALUE in the data
// folder's host file, then --host NAME=VALUE options, applied when the bridge starts.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

class PlatformSetting;

struct HostCall {
    std::string method;
    std::string value;
    std::string origin;  // "host.cfg:3" or "--host", for the log
};

class HostCalls {
public:
    static constexpr const char* kFileName = "host.cfg";
    // A host file larger than this is not ours: it is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

    // The calls of a host file; blank lines and lines starting with '#' are skipped, a line that
    // is not NAME=VALUE is logged with the file and line and skipped. A missing file gives none.
    static std::vector<HostCall> ReadFile(const std::filesystem::path& file);
    // One NAME=VALUE text; nothing (logged) when it has no name or no '='.
    static std::optional<HostCall> Parse(std::string_view text, const std::string& origin);

    // The --host options of this run, kept until the bridge starts.
    static void SetCommandLine(const std::vector<std::string>& options);
    // Applies the data folder's host file, then the command line; the later call wins.
    static void ApplyTo(PlatformSetting& bridge);
};

}  // namespace zk
