#pragma once
// The file layer of a saved record: one enciphered JSON object in the data folder, a shipped
// default that fills in keys the save lacks, a backup of the previous save, and recovery from a
// damaged file that never throws progress away silently.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace zk {

class SavedRecord {
public:
    using Value = engine::json::Value;

    // Where the live record came from when it was loaded.
    enum class LoadSource { Save, Backup, Default, Nothing };

    // Loads "<data folder>/<fileName>" or creates it from the resource "Data/<fileName>".
    void InitData(std::string fileName);
    // Replaces the save file atomically, keeping the previous save as "<fileName>.bak".
    bool SaveData();

    // The value at `keyName`; copied in from the default when the live record lacks it. A key
    // neither has is logged and reads as null. The reference lasts until the next change.
    const Value& GetProperty(std::string_view keyName);
    const Value& GetProperty(std::string_view keyName, std::string_view secondKeyName);
    void SetProperty(std::string_view keyName, Value value);
    void SetProperty(std::string_view keyName, std::string_view secondKeyName, Value value);

    const std::string& DataFileName() const { return dataFileName_; }
    LoadSource Source() const { return source_; }
    const Value& LiveData() const { return liveJsonData_; }

    static std::string BackupName(std::string_view fileName) { return std::string(fileName) + ".bak"; }

private:
    std::optional<Value> ReadRecord(const std::string& fileName, std::string* why) const;
    std::string SetAside(const std::string& fileName) const;
    bool WriteLine(const std::string& fileName, const std::string& line, const char* what);
    Value& OuterObject(std::string_view keyName);

    std::string dataFileName_;
    Value liveJsonData_ = Value::object();
    Value originalFileJsonData_ = Value::object();
    std::optional<std::string> lastSavedLine_;  // what the save file holds now, if known
    LoadSource source_ = LoadSource::Nothing;
};

}  // namespace zk
