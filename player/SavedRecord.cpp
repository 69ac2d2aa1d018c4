#include "player/SavedRecord.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "foundation/DesCode.h"
#include "foundation/FileTool.h"

#include <filesystem>
#include <system_error>

namespace zk {
namespace {

const SavedRecord::Value& Null() {
    static const SavedRecord::Value null;
    return null;
}

}  // namespace

std::optional<SavedRecord::Value> SavedRecord::ReadRecord(const std::string& fileName, std::string* why) const {
    std::string error;
    auto text = engine::ReadWholeFile(FileTool::RootPath() + fileName, &error);
    if (!text) {
        *why = "cannot be read (" + error + ")";
        return std::nullopt;
    }
    const std::string line = text->substr(0, text->find_first_of("\r\n"));
    if (line.empty()) {
        *why = "is empty";
        return std::nullopt;
    }
    auto plain = DesCode::DecryptDES(line, DesCode::PassWord());
    if (!plain) {
        *why = "does not decipher";
        return std::nullopt;
    }
    auto parsed = engine::json::Parse(*plain, &error);
    if (!parsed || !parsed->is_object()) {
        *why = parsed ? "is not a JSON object" : "does not parse (" + error + ")";
        return std::nullopt;
    }
    return parsed;
}

// Renames a damaged file to the first free "<name>.bad", "<name>.bad1", ...; never overwrites.
std::string SavedRecord::SetAside(const std::string& fileName) const {
    const std::string root = FileTool::RootPath();
    std::error_code ec;
    for (int n = 0;; ++n) {
        const std::string aside = fileName + ".bad" + (n ? std::to_string(n) : "");
        if (std::filesystem::exists(root + aside, ec)) continue;
        std::filesystem::rename(root + fileName, root + aside, ec);
        return ec ? std::string("(could not be moved: ") + ec.message() + ")" : aside;
    }
}

bool SavedRecord::WriteLine(const std::string& fileName, const std::string& line, const char* what) {
    if (FileTool::createORwriteFile(fileName, line)) return true;
    engine::Log::Error(dataFileName_ + ": " + what + " not written");
    return false;
}

void SavedRecord::InitData(std::string fileName) {
    dataFileName_ = std::move(fileName);
    const std::string backup = BackupName(dataFileName_);

    bool haveDefault = false;
    if (auto text = engine::Resources::LoadText("Data/" + dataFileName_)) {
        std::string error;
        auto parsed = engine::json::Parse(*text, &error);
        if (parsed && parsed->is_object()) {
            originalFileJsonData_ = std::move(*parsed);
            haveDefault = true;
        } else {
            engine::Log::Error("Data/" + dataFileName_ + ": shipped default is not a JSON object " + error);
        }
    }

    std::string saveWhy;
    const bool saveExists = FileTool::IsFileExists(dataFileName_);
    if (saveExists) {
        if (auto record = ReadRecord(dataFileName_, &saveWhy)) {
            liveJsonData_ = std::move(*record);
            lastSavedLine_ = FileTool::ReadFile(dataFileName_, true);
            source_ = LoadSource::Save;
            return;
        }
    }

    // The save is missing or damaged: keep the damaged one, then try the previous good save.
    std::string damage;
    if (saveExists) damage = "save " + dataFileName_ + " " + saveWhy + ", kept as " + SetAside(dataFileName_) + "; ";
    std::string backupWhy;
    if (FileTool::IsFileExists(backup)) {
        if (auto record = ReadRecord(backup, &backupWhy)) {
            liveJsonData_ = std::move(*record);
            source_ = LoadSource::Backup;
            engine::Log::Warning(damage + "restored from backup " + backup);
            SaveData();
            return;
        }
        damage += "backup " + backup + " " + backupWhy + ", kept as " + SetAside(backup) + "; ";
    }

    if (!haveDefault) {
        engine::Log::Error(damage + "no usable shipped default Data/" + dataFileName_ + ": record starts empty");
        source_ = LoadSource::Nothing;
        return;
    }
    liveJsonData_ = originalFileJsonData_;
    source_ = LoadSource::Default;
    if (saveExists) {
        engine::Log::Warning(damage + "started from the shipped default");
    } else {
        engine::Log::Info(dataFileName_ + ": first start, created from the shipped default");
    }
    SaveData();
}

bool SavedRecord::SaveData() {
    auto line = DesCode::EncryptDES(engine::json::Write(liveJsonData_), DesCode::PassWord());
    if (!line) {
        engine::Log::Error(dataFileName_ + ": cannot encipher (password too short); not saved");
        return false;
    }
    // Backup first: at every moment one whole good copy is on disk.
    if (lastSavedLine_ && *lastSavedLine_ != *line) WriteLine(BackupName(dataFileName_), *lastSavedLine_, "backup");
    if (!WriteLine(dataFileName_, *line, "save")) return false;
    lastSavedLine_ = std::move(*line);
    return true;
}

const SavedRecord::Value& SavedRecord::GetProperty(std::string_view keyName) {
    if (auto it = liveJsonData_.find(keyName); it != liveJsonData_.end()) return *it;
    const Value* fallback = engine::json::Find(originalFileJsonData_, keyName);
    if (!fallback) {
        engine::Log::Error(dataFileName_ + ": key \"" + std::string(keyName) + "\" is in neither the save nor the default");
        return Null();
    }
    return liveJsonData_[std::string(keyName)] = *fallback;
}

SavedRecord::Value& SavedRecord::OuterObject(std::string_view keyName) {
    Value& outer = liveJsonData_[std::string(keyName)];
    if (!outer.is_object()) {
        if (!outer.is_null())
            engine::Log::Error(dataFileName_ + ": \"" + std::string(keyName) + "\" is no object; rebuilt from the default");
        const Value* fallback = engine::json::Find(originalFileJsonData_, keyName);
        outer = fallback && fallback->is_object() ? *fallback : Value::object();
    }
    return outer;
}

const SavedRecord::Value& SavedRecord::GetProperty(std::string_view keyName, std::string_view secondKeyName) {
    if (const Value* outer = engine::json::Find(liveJsonData_, keyName)) {
        if (const Value* inner = engine::json::Find(*outer, secondKeyName)) return *inner;
    }
    const Value* fallbackOuter = engine::json::Find(originalFileJsonData_, keyName);
    const Value* fallback = fallbackOuter ? engine::json::Find(*fallbackOuter, secondKeyName) : nullptr;
    if (!fallback) {
        engine::Log::Error(dataFileName_ + ": key \"" + std::string(keyName) + "\"/\"" + std::string(secondKeyName) +
                           "\" is in neither the save nor the default");
        return Null();
    }
    Value copy = *fallback;
    return OuterObject(keyName)[std::string(secondKeyName)] = std::move(copy);
}

void SavedRecord::SetProperty(std::string_view keyName, Value value) {
    liveJsonData_[std::string(keyName)] = std::move(value);
}

void SavedRecord::SetProperty(std::string_view keyName, std::string_view secondKeyName, Value value) {
    OuterObject(keyName)[std::string(secondKeyName)] = std::move(value);
}

}  // namespace zk
