// The child of the save kill test: loads the player record from a data folder, says what it
// found, then saves a rising level for ever, confirming each save once SaveData has returned.
//   save_loop <data folder> [saves]     (saves: how many, default without end)
// Output, one line each: "loaded <level> <source> <warnings>", then "saved <level>".
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "player/PlayerData.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Straight to the pipe: a line the parent reads was written before the kill, never buffered.
void Say(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) std::_Exit(3);
}

const char* SourceName(zk::SavedRecord::LoadSource source) {
    switch (source) {
    case zk::SavedRecord::LoadSource::Save: return "save";
    case zk::SavedRecord::LoadSource::Backup: return "backup";
    case zk::SavedRecord::LoadSource::Default: return "default";
    case zk::SavedRecord::LoadSource::Nothing: return "nothing";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::filesystem::path folder = argv[1];
    const long saves = argc > 2 ? std::strtol(argv[2], nullptr, 10) : -1;
    if (!engine::DataFolder::Set(folder)) return 2;
    engine::DeviceId::SetMachineIdFile(folder / "machine-id");

    int warnings = 0;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
        if (level >= engine::LogLevel::Warning) ++warnings;
        std::string line = "log " + std::string(message);
        Say(line);
    });
    zk::PlayerData& player = zk::PlayerData::Instance();
    int level = player.GetSelectedLevel();
    Say("loaded " + std::to_string(level) + " " + SourceName(player.Source()) + " " + std::to_string(warnings));
    for (long n = 0; saves < 0 || n < saves; ++n) {
        player.SetSelectedLevel(++level);
        if (!player.SaveData()) return 1;
        Say("saved " + std::to_string(level));
    }
    return 0;
}
