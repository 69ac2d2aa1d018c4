/*
 * Keeps one JSON record on disk as a single enciphered line, with the line of an earlier save
 * beside it as backup. InitData comes first: it sets the file name the other methods use, loads
 * the shipped default, then takes the record from the save, the backup or the default, in that
 * order. Reads fall back to the default and copy what they find into the live record; writes
 * change memory only until SaveData. What SaveData may do to the backup depends on three members
 * set while loading: the last line on disk, whether the record loaded clean, and whether the
 * backup is stale.
 */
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

// Static, because GetProperty returns a reference and needs something that outlives the call when
// a key is found nowhere.
const SavedRecord::Value& Null() {
    static const SavedRecord::Value null;
    return null;
}

// The reader's message names the position and the kind of error, then echoes what it last read:
// deciphered save bytes, which have no place in a log.
std::string PositionAndKind(std::string error) {
    if (const auto cut = error.find("; last read"); cut != std::string::npos) error.resize(cut);
    if (error.rfind("[json.exception.", 0) == 0) {
        if (const auto close = error.find("] "); close != std::string::npos) error.erase(0, close + 2);
    }
    return error;
}

// Any number stands for a numeric default: a whole float is written without its point and reads
// back as an integer.
bool SameKind(const SavedRecord::Value& have, const SavedRecord::Value& want) {
    // A null default says nothing about the kind, so whatever the save holds there is accepted.
    if (want.is_null()) return true;
    if (want.is_number()) return have.is_number();
    return have.type() == want.type();
}

// One shared name is enough, so an older save that lacks many members still counts as this record.
bool SharesAMember(const SavedRecord::Value& record, const SavedRecord::Value& defaults) {
    for (const auto& item : defaults.items())
        if (record.contains(item.key())) return true;
    return false;
}

// Walks the default, not the record, so members that only the save has are left alone. Arrays are
// compared by kind only; their elements are not looked at.
void RepairMembers(SavedRecord::Value& record, const SavedRecord::Value& defaults, const std::string& path,
                   std::vector<std::string>& repaired) {
    for (const auto& item : defaults.items()) {
        auto it = record.find(item.key());
        if (it == record.end()) continue;  // an older save: filled in from the default when read
        if (!SameKind(*it, item.value())) {
            *it = item.value();
            // The path grows with each level, so a nested member is reported as
            // "Item/SelectedModel".
            repaired.push_back(path + item.key());
        } else if (item.value().is_object()) {
            // SameKind has passed, so both sides are objects here and can be walked together.
            RepairMembers(*it, item.value(), path + item.key() + "/", repaired);
        }
    }
}

// "\"Item\", \"SelectedModel\"": the names come from the default, never from the save.
std::string NameList(const std::vector<std::string>& names) {
    // Keeps the log line short: eight names give the first six and " and 2 more".
    constexpr std::size_t kShown = 6;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) text += (i ? ", \"" : "\"") + names[i] + "\"";
    if (names.size() > kShown) text += " and " + std::to_string(names.size() - kShown) + " more";
    return text;
}

}  // namespace

// Needs a non-null why, which is written only on failure. The default must be loaded beforehand,
// as the test for shared members uses it.
std::optional<SavedRecord::ReadResult> SavedRecord::ReadRecord(const std::string& fileName, std::string* why) const {
    std::string error;
    auto text = engine::ReadWholeFile(FileTool::RootPath() + fileName, &error, kMaxFileBytes);
    if (!text) {
        *why = "cannot be read (" + error + ")";
        return std::nullopt;
    }
    // Only the first line counts; without a line break the whole text is taken, and a file that
    // begins with one is reported as empty.
    const std::string line = text->substr(0, text->find_first_of("\r\n"));
    if (line.empty()) {
        *why = "is empty";
        return std::nullopt;
    }

    // The current key first; the others only when it fails, as after a lost settings file.
    std::optional<std::string> currentWhy;
    // Tries one key through every check: decipher, parse, object, shared member. The plain text is
    // returned with the record so that it can be enciphered again exactly as found.
    auto attempt = [&](const std::string& key, bool earlierKey) -> std::optional<ReadResult> {
        auto plain = DesCode::DecryptDES(line, key);
        std::string problem;
        std::optional<Value> parsed;
        if (!plain) {
            problem = "does not decipher";
        } else if (parsed = engine::json::Parse(*plain, &error); !parsed) {
            problem = "does not parse (" + PositionAndKind(error) + ")";
        } else if (!parsed->is_object()) {
            problem = "is not a JSON object";
        } else if (!originalFileJsonData_.empty() && !SharesAMember(*parsed, originalFileJsonData_)) {
            // Without a loaded default there is nothing to compare with, so any JSON object is
            // accepted.
            problem = "holds none of the record's members";
        } else {
            return ReadResult{std::move(*parsed), line, std::move(*plain), earlierKey};
        }
        // Keeps the first failure, which is the current key's; failures with the other keys do not
        // replace it.
        if (!currentWhy) currentWhy = problem;
        return std::nullopt;
    };
    const std::string current = DesCode::PassWord();
    if (auto read = attempt(current, false)) return read;
    const std::vector<std::string> keys = DesCode::KnownPassWords();
    for (const std::string& key : keys) {
        // The list may hold the current key as well, which has already been tried.
        if (key == current) continue;
        if (auto read = attempt(key, true)) return read;
    }
    *why = *currentWhy;
    // Only this reason gets the count of keys; a record that deciphered but failed a later check
    // keeps its own wording.
    if (*why == "does not decipher" && keys.size() > 1)
        *why += " with any of the " + std::to_string(keys.size()) + " keys the game has";
    return std::nullopt;
}

// Replaces every member whose kind differs from the default's by the default's; the names repaired.
std::vector<std::string> SavedRecord::Repair(Value& record) const {
    // An empty result means the record was clean; callers use that to decide whether it may be
    // trusted as a backup.
    std::vector<std::string> repaired;
    RepairMembers(record, originalFileJsonData_, "", repaired);
    return repaired;
}

namespace {

// The first "<name>.bad", "<name>.bad1", ... that nothing stands on; an existing file is never overwritten.
std::string FreeAsideName(const std::string& root, const std::string& fileName) {
    std::error_code ec;
    for (int n = 0;; ++n) {
        const std::string aside = fileName + ".bad" + (n ? std::to_string(n) : "");
        // symlink_status does not follow links, so a link whose target is gone still counts as
        // taken.
        if (!std::filesystem::exists(std::filesystem::symlink_status(root + aside, ec))) return aside;
    }
}

}  // namespace

// Renames a damaged file out of the way.
std::string SavedRecord::SetAside(const std::string& fileName) const {
    const std::string root = FileTool::RootPath();
    const std::string aside = FreeAsideName(root, fileName);
    std::error_code ec;
    std::filesystem::rename(root + fileName, root + aside, ec);
    // Callers put the result straight after "kept as" in a log message, so a failure comes back as
    // text and the file stays where it was.
    return ec ? std::string("(could not be moved: ") + ec.message() + ")" : aside;
}

// As SetAside, but the file stays where it is (it is about to be replaced atomically).
std::string SavedRecord::CopyAside(const std::string& fileName) const {
    const std::string root = FileTool::RootPath();
    const std::string aside = FreeAsideName(root, fileName);
    std::error_code ec;
    // Without an overwrite option copy_file refuses an existing target, which backs up the search
    // for a free name.
    std::filesystem::copy_file(root + fileName, root + aside, ec);
    return ec ? std::string("nothing (could not be copied: ") + ec.message() + ")" : aside;
}

bool SavedRecord::WriteLine(const std::string& fileName, const std::string& line, const char* what) {
    if (FileTool::createORwriteFile(fileName, line)) return true;
    engine::Log::Error(dataFileName_ + ": " + what + " not written");
    return false;
}

// Saves cut short by a crash leave "<file>.tmp-XXXXXX" behind; only this record's own are removed.
void SavedRecord::RemoveLeftoverTemps() const {
    const std::string root = FileTool::RootPath();
    // Temporary files carry the name of the file they were to replace, so save and backup are
    // cleared separately.
    const int removed = engine::RemoveLeftoverTemps(root + dataFileName_) +
                        engine::RemoveLeftoverTemps(root + BackupName(dataFileName_));
    if (removed > 0)
        engine::Log::Info(dataFileName_ + ": removed " + std::to_string(removed) +
                          " leftover temporary file(s) of interrupted saves");
}

// The backup beside a good save: a damaged one is reported and set aside, and the next save writes
// a fresh one even when nothing changed.
void SavedRecord::CheckBackup() {
    const std::string backup = BackupName(dataFileName_);
    if (!FileTool::IsFileExists(backup)) {
        // Makes SaveData write a backup even if the record has not changed since the last save.
        backupStale_ = true;
        return;
    }
    std::string why;
    if (auto read = ReadRecord(backup, &why)) {
        const std::vector<std::string> repaired = Repair(read->record);
        if (repaired.empty()) {
            // A backup under the current key needs no rewrite. If enciphering fails, the file
            // stays readable through the earlier key.
            auto line = read->earlierKey ? DesCode::EncryptDES(read->plain, DesCode::PassWord()) : std::nullopt;
            if (line) WriteLine(backup, *line, "backup");  // as it was, under the current key
            return;
        }
        // Joins the path of an unreadable backup, so both cases share the report below.
        why = "holds members of the wrong type (" + NameList(repaired) + ")";
    }
    // SetAside does the actual move while the message is being built; dropping the log call would
    // leave the damaged backup in place.
    engine::Log::Warning(dataFileName_ + ": backup " + backup + " " + why + ", kept as " + SetAside(backup) +
                         "; a fresh backup is written at the next save");
    backupStale_ = true;
}

void SavedRecord::InitData(std::string fileName) {
    dataFileName_ = std::move(fileName);
    const std::string backup = BackupName(dataFileName_);
    // Empty means no good save is known on disk, and SaveData then leaves the backup alone.
    lastSavedLine_.reset();
    loadedClean_ = true;
    backupStale_ = false;
    RemoveLeftoverTemps();

    bool haveDefault = false;
    // Loaded before the save, because both ReadRecord and Repair measure a record against it.
    if (auto text = engine::Resources::LoadText("Data/" + dataFileName_)) {
        std::string error;
        auto parsed = engine::json::Parse(*text, &error);
        if (parsed && parsed->is_object()) {
            originalFileJsonData_ = std::move(*parsed);
            haveDefault = true;
        } else {
            engine::Log::Error("Data/" + dataFileName_ + ": shipped default is not a JSON object " +
                               PositionAndKind(error));
        }
    }

    std::string saveWhy;
    const bool saveExists = FileTool::IsFileExists(dataFileName_);
    if (saveExists) {
        if (auto read = ReadRecord(dataFileName_, &saveWhy)) {
            liveJsonData_ = std::move(read->record);
            source_ = LoadSource::Save;
            // Remembers the line as it stands on disk, so the next changed save can turn it into
            // the backup without reading the file again.
            lastSavedLine_ = read->line;
            if (read->earlierKey) {
                // Written again at once, as it was found, so every copy reads with the current key.
                auto line = DesCode::EncryptDES(read->plain, DesCode::PassWord());
                if (line && WriteLine(dataFileName_, *line, "save")) lastSavedLine_ = std::move(*line);
            }
            CheckBackup();
            // Repairs only the copy in memory, after any rewrite under the current key, so the
            // file still holds the record as found.
            const std::vector<std::string> repaired = Repair(liveJsonData_);
            if (!repaired.empty()) {
                loadedClean_ = false;
                // CopyAside runs inside this message and must come before the SaveData below,
                // which replaces the file it copies.
                engine::Log::Warning(dataFileName_ + ": " + NameList(repaired) +
                                     " had the wrong kind of value and were reset from the default; the record as "
                                     "found is kept as " + CopyAside(dataFileName_) +
                                     ", and the backup stays as it is until a record loads clean");
            } else if (read->earlierKey) {
                engine::Log::Warning(dataFileName_ + ": enciphered with an earlier key; written again with the current one");
            }
            if (!repaired.empty()) SaveData();
            return;
        }
    }

    // The save is missing or damaged: keep the damaged one, then try the previous good save.
    std::string damage;
    // The damage text collects each failed step, so one log message at the end tells the whole
    // story.
    if (saveExists) damage = "save " + dataFileName_ + " " + saveWhy + ", kept as " + SetAside(dataFileName_) + "; ";
    std::string backupWhy;
    if (FileTool::IsFileExists(backup)) {
        if (auto read = ReadRecord(backup, &backupWhy)) {
            liveJsonData_ = std::move(read->record);
            source_ = LoadSource::Backup;
            const std::vector<std::string> repaired = Repair(liveJsonData_);
            loadedClean_ = repaired.empty();
            engine::Log::Warning(damage + "restored from backup " + backup +
                                 (repaired.empty() ? std::string()
                                                   : "; " + NameList(repaired) + " reset from the default"));
            // lastSavedLine_ is still empty here, so this writes only the save and leaves the
            // backup it came from untouched.
            SaveData();
            return;
        }
        damage += "backup " + backup + " " + backupWhy + ", kept as " + SetAside(backup) + "; ";
    }

    if (!haveDefault) {
        engine::Log::Error(damage + "no usable shipped default Data/" + dataFileName_ + ": record starts empty");
        // Nothing is written on this path; a file appears only once SaveData is called.
        source_ = LoadSource::Nothing;
        return;
    }
    // A copy, since the default is still needed for later lookups.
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
    // Enciphers before touching any file, so a failure here leaves both save and backup as they
    // were.
    auto line = DesCode::EncryptDES(engine::json::Write(liveJsonData_), DesCode::PassWord());
    if (!line) {
        engine::Log::Error(dataFileName_ + ": cannot encipher (password too short); not saved");
        return false;
    }
    // Backup first: at every moment one whole good copy is on disk. A record that needed repair
    // never becomes the backup; the last clean one stays.
    if (lastSavedLine_ && loadedClean_ && (backupStale_ || *lastSavedLine_ != *line)) {
        if (WriteLine(BackupName(dataFileName_), *lastSavedLine_, "backup")) backupStale_ = false;
    }
    // On failure lastSavedLine_ keeps the line written before, so a later try still has the right
    // one for the backup.
    if (!WriteLine(dataFileName_, *line, "save")) return false;
    lastSavedLine_ = std::move(*line);
    return true;
}

// Reading can change the record: a default that is used is stored in the live data and goes out
// with the next save. A key found in neither gives null and is not added.
const SavedRecord::Value& SavedRecord::GetProperty(std::string_view keyName) {
    if (auto it = liveJsonData_.find(keyName); it != liveJsonData_.end()) return *it;
    const Value* fallback = engine::json::Find(originalFileJsonData_, keyName);
    if (!fallback) {
        engine::Log::Error(dataFileName_ + ": key \"" + std::string(keyName) + "\" is in neither the save nor the default");
        return Null();
    }
    return liveJsonData_[std::string(keyName)] = *fallback;
}

// Returns an object whatever was there before, so callers can index it by name. A missing member
// is created as null and filled without a log entry; a value of another kind is reported and
// replaced.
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
    // If the outer member is missing, OuterObject first brings in the default's whole object, so
    // asking for one inner member adds its neighbours too.
    return OuterObject(keyName)[std::string(secondKeyName)] = std::move(copy);
}

// The kind is not checked here; a value whose kind differs from the default's is reset by Repair
// at the next load.
void SavedRecord::SetProperty(std::string_view keyName, Value value) {
    liveJsonData_[std::string(keyName)] = std::move(value);
}

void SavedRecord::SetProperty(std::string_view keyName, std::string_view secondKeyName, Value value) {
    OuterObject(keyName)[std::string(secondKeyName)] = std::move(value);
}

// An empty second name addresses a top-level member. An existing string is changed in place;
// anything else under that name is replaced by a new string.
void SavedRecord::SetText(std::string_view keyName, std::string_view secondKeyName, std::string_view text) {
    Value& holder = secondKeyName.empty() ? liveJsonData_ : OuterObject(keyName);
    const std::string_view name = secondKeyName.empty() ? keyName : secondKeyName;
    if (holder.is_object()) {
        if (auto it = holder.find(name); it != holder.end() && it->is_string()) {
            it->get_ref<std::string&>().assign(text);
            return;
        }
    }
    holder[std::string(name)] = std::string(text);
}

}  // namespace zk
