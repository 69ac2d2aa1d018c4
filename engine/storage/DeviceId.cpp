#include "engine/storage/DeviceId.h"

#include "engine/core/Log.h"
#include "engine/crypto/Sha256.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Settings.h"

#include <algorithm>
#include <cctype>
#include <random>

namespace engine {
namespace {

std::filesystem::path& MachineIdFile() {
    static std::filesystem::path file = "/etc/machine-id";
    return file;
}

std::string MachineId() {
    auto text = ReadWholeFile(MachineIdFile());
    if (!text) return {};
    std::string id = text->substr(0, text->find('\n'));
    const bool hex = !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
    // An all-zero or uninitialised id would give every such machine the same identifier.
    const bool blank = std::all_of(id.begin(), id.end(), [](char c) { return c == '0'; });
    return hex && !blank ? id : std::string();
}

std::string RandomId() {
    // Not the game's seeded source: tests fix that seed, and two installs must not share an id.
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += kHex[device() & 0xF];
    return id;
}

bool IsRandomId(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::string DeviceId::Get() {
    if (std::string machine = MachineId(); !machine.empty()) return crypto::Sha256Hex("zephon-kart:" + machine);
    Settings& settings = Settings::Instance();
    std::string kept = settings.GetString(kSettingKey);
    if (!kept.empty() && !IsRandomId(kept)) {
        // Keys are cut from this id: a hand-edited one must not leave the game unable to encipher.
        Log::Warning(std::string("settings: stored ") + kSettingKey + " is malformed; a new one is made");
        kept.clear();
    }
    if (kept.empty()) {
        kept = RandomId();
        settings.SetString(kSettingKey, kept);
    }
    return kept;
}

void DeviceId::SetMachineIdFile(const std::filesystem::path& file) { MachineIdFile() = file; }

void DeviceId::ResetMachineIdFile() { MachineIdFile() = "/etc/machine-id"; }

}  // namespace engine
