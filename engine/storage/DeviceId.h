#pragma once
// A stable identifier of this installation: a digest of the machine id with the game's name, or a
// random identifier made once and kept in the stored settings. Never the raw machine id.
#include <filesystem>
#include <string>

namespace engine {

class DeviceId {
public:
    static constexpr const char* kSettingKey = "DeviceId";

    // 64 lower-case hex characters when derived from the machine id, 32 when random.
    static std::string Get();

    // Tests point this elsewhere (a fixture file, or a path that does not exist).
    static void SetMachineIdFile(const std::filesystem::path& file);
    static void ResetMachineIdFile();
};

}  // namespace engine
