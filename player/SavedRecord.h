#pragma once
// The file layer of a saved record: one enciphered JSON object in the data folder, a shipped
// default that fills in keys the save lacks, a backup of the previous save, and recovery from a
// damaged file that never throws progress away silently.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace zk {

class SavedRecord {
public:
    using Value = engine::json::Value;

    // Where the live record came from when it was loaded.
    enum class LoadSource { Save, Backup, Default, Nothing };

    // A record file larger than this is not a save of ours: it is set aside unread.
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    // Loads "<data folder>/<fileName>" or creates it from the resource "Data/<fileName>". Every
    // member is checked against the default's kind; a member of another kind is repaired from the
    // default, logged once, and saved at once.
    void InitData(std::string fileName);
    // Replaces the save file atomically, keeping the previous save as "<fileName>.bak". After a
    // load that needed repair the backup is left alone: it keeps the last record that loaded clean.
    bool SaveData();

    // The value at `keyName`; copied in from the default when the live record lacks it. A key
    // neither has is logged and reads as null. The reference lasts until the next change.
    const Value& GetProperty(std::string_view keyName);
    const Value& GetProperty(std::string_view keyName, std::string_view secondKeyName);
    void SetProperty(std::string_view keyName, Value value);
    void SetProperty(std::string_view keyName, std::string_view secondKeyName, Value value);
    // A text value at keyName (or keyName/secondKeyName when that is not empty); a text already
    // there takes the new one in its own room.
    void SetText(std::string_view keyName, std::string_view secondKeyName, std::string_view text);

    const std::string& DataFileName() const { return dataFileName_; }
    LoadSource Source() const { return source_; }
    const Value& LiveData() const { return liveJsonData_; }

    static std::string BackupName(std::string_view fileName) { return std::string(fileName) + ".bak"; }

private:
    struct ReadResult {
        Value record;
        std::string line;   // the enciphered line as found
        std::string plain;  // its plain text
        bool earlierKey = false;  // deciphered with a key other than the current one
    };

    std::optional<ReadResult> ReadRecord(const std::string& fileName, std::string* why) const;
    std::vector<std::string> Repair(Value& record) const;
    void CheckBackup();
    void RemoveLeftoverTemps() const;
    std::string SetAside(const std::string& fileName) const;
    std::string CopyAside(const std::string& fileName) const;
    bool WriteLine(const std::string& fileName, const std::string& line, const char* what);
    Value& OuterObject(std::string_view keyName);

    std::string dataFileName_;
    Value liveJsonData_ = Value::object();
    Value originalFileJsonData_ = Value::object();
    std::optional<std::string> lastSavedLine_;  // what the save file holds now, if known
    LoadSource source_ = LoadSource::Nothing;
    bool loadedClean_ = true;   // false after a repair: such a record never becomes the backup
    bool backupStale_ = false;  // the backup is missing or was set aside as damaged
};

}  // namespace zk
