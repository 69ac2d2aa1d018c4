/*
 * Turns NAME=VALUE text into method calls on a PlatformSetting. SetCommandLine parks the options
 * in a function-local static, so it has to run before ApplyTo for them to count. ApplyTo gathers
 * the file's calls and the options into one ordered list, each entry carrying its origin for the
 * log, and then plays that list to the bridge.
 */
#include "online/HostCalls.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "online/PlatformSetting.h"

namespace zk {
namespace {

std::vector<std::string>& CommandLine() {
    static std::vector<std::string> options;
    return options;
}

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    // Blank text must leave here: substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<HostCall> HostCalls::Parse(std::string_view text, const std::string& origin) {
    // Splits at the first '=', so "A=b=c" gives the name "A" and the value "b=c"; "A=" is accepted
    // with an empty value.
    const size_t equals = text.find('=');
    const std::string_view name = equals == std::string_view::npos ? std::string_view{} : Trim(text.substr(0, equals));
    if (name.empty()) {
        engine::Log::Error(origin + ": \"" + std::string(text) + "\" is not NAME=VALUE; ignored");
        return std::nullopt;
    }
    return HostCall{std::string(name), std::string(Trim(text.substr(equals + 1))), origin};
}

std::vector<HostCall> HostCalls::ReadFile(const std::filesystem::path& file) {
    std::vector<HostCall> calls;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return calls;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A file of exactly 65536 bytes is still read; one byte more is refused.
    if (error || size > kMaxFileBytes) {
        engine::Log::Error(file.string() + ": not a host file (" +
                           (error ? error.message() : std::to_string(size) + " bytes") + "); ignored");
        return calls;
    }
    std::ifstream in(file);
    std::string line;
    // Skipped lines are counted too, so the logged number matches the line in an editor.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        if (auto call = Parse(text, file.filename().string() + ":" + std::to_string(number)))
            calls.push_back(std::move(*call));
    }
    return calls;
}

void HostCalls::SetCommandLine(const std::vector<std::string>& options) { CommandLine() = options; }

void HostCalls::ApplyTo(PlatformSetting& bridge) {
    std::vector<HostCall> calls;
    if (engine::DataFolder::IsSet()) calls = ReadFile(engine::DataFolder::Get() / kFileName);
    for (const std::string& option : CommandLine())
        if (auto call = Parse(option, "--host")) calls.push_back(std::move(*call));
    for (const HostCall& call : calls)
        if (!bridge.CallByName(call.method, call.value))
            engine::Log::Error(call.origin + ": the host bridge has no method \"" + call.method + "\"; ignored");
}

}  // namespace zk
