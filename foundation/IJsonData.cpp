/*
 * Loads one JSON object into data_ and answers lookups in it by one or two keys. InitData only
 * fetches the text; InitDataFromText does the parsing and sets loaded_. Changes to inner values go
 * through FindObject, which insists that the outer key holds an object. Returned pointers lead
 * into data_, so a later load or a replaced value can leave them dangling.
 */
#include "foundation/IJsonData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace zk {

bool IJsonData::InitData(const std::string& fileName) {
    DataFileName = fileName;
    // The folder is added here, so callers pass "LevelData" and "Data/LevelData" is read.
    std::optional<std::string> text = engine::Resources::LoadText("Data/" + fileName);  // logs a miss
    if (!text) {
        // Drops what an earlier load left, so lookups miss instead of answering from the previous
        // table.
        data_ = engine::json::Value::object();
        loaded_ = false;
        return false;
    }
    return InitDataFromText(fileName, *text);
}

bool IJsonData::InitDataFromText(const std::string& fileName, std::string_view text) {
    DataFileName = fileName;
    // Emptied before parsing, so both failure returns below leave an empty object rather than old
    // or partial content.
    data_ = engine::json::Value::object();
    loaded_ = false;
    std::string error;
    std::optional<engine::json::Value> parsed = engine::json::Parse(text, &error);
    if (!parsed) {
        engine::Log::Error("JSON table Data/" + fileName + " is not valid JSON: " + error);
        return false;
    }
    // Text such as [1, 2] parses as JSON but has no keys to look up.
    if (!parsed->is_object()) {
        engine::Log::Error("JSON table Data/" + fileName + " is not a JSON object");
        return false;
    }
    data_ = std::move(*parsed);
    loaded_ = true;
    return true;
}

const engine::json::Value* IJsonData::GetProperty(std::string_view keyName) const {
    const engine::json::Value* value = engine::json::Find(data_, keyName);
    if (!value) {
        engine::Log::Error("JSON table Data/" + DataFileName + " has no key \"" + std::string(keyName) + "\"");
    }
    return value;
}

const engine::json::Value* IJsonData::GetProperty(std::string_view keyName,
                                                  std::string_view secondKeyName) const {
    // The one-key lookup logs its own miss, so returning null here needs no second line.
    const engine::json::Value* outer = GetProperty(keyName);
    if (!outer) return nullptr;
    const engine::json::Value* value = engine::json::Find(*outer, secondKeyName);
    if (!value) {
        engine::Log::Error("JSON table Data/" + DataFileName + " has no key \"" +
                           std::string(secondKeyName) + "\" in \"" + std::string(keyName) + "\"");
    }
    return value;
}

engine::json::Value* IJsonData::FindObject(std::string_view keyName) {
    // A key that holds a number or string counts as missing, because callers search and index the
    // result as an object.
    auto it = data_.find(keyName);
    if (it == data_.end() || !it->is_object()) {
        engine::Log::Error("JSON table Data/" + DataFileName + " has no object \"" + std::string(keyName) + "\"");
        return nullptr;
    }
    return &*it;
}

const engine::json::Value* IJsonData::GetOrAddProperty(std::string_view keyName,
                                                       std::string_view secondKeyName) {
    engine::json::Value* outer = FindObject(keyName);
    if (!outer) return nullptr;
    auto it = outer->find(secondKeyName);
    if (it != outer->end()) return &*it;
    // The assignment yields a reference to the stored element, so the address returned is that of
    // the new entry in data_, not of a temporary.
    return &((*outer)[std::string(secondKeyName)] = "");
}

void IJsonData::SetProperty(std::string_view keyName, engine::json::Value value) {
    data_[std::string(keyName)] = std::move(value);
}

void IJsonData::SetProperty(std::string_view keyName, std::string_view secondKeyName,
                            engine::json::Value value) {
    if (engine::json::Value* outer = FindObject(keyName)) {
        (*outer)[std::string(secondKeyName)] = std::move(value);
    }
}

}  // namespace zk
