#pragma once
// Base of the JSON configuration tables: one object read from "Data/<name>", reached by an outer
// key and optionally an inner key. Changes stay in memory; these tables are never written back.
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace zk {

class IJsonData {
public:
    virtual ~IJsonData() = default;

    // Parses resource "Data/" + fileName. Missing resource or text that is not one JSON object:
    // one log line, the table stays empty and IsLoaded() is false.
    bool InitData(const std::string& fileName);
    bool InitDataFromText(const std::string& fileName, std::string_view text);

    // The value at `keyName`; nullptr, with one log line, when it is absent.
    const engine::json::Value* GetProperty(std::string_view keyName) const;
    // The value at `secondKeyName` inside the object at `keyName`; nullptr, logged, when either
    // is absent.
    const engine::json::Value* GetProperty(std::string_view keyName, std::string_view secondKeyName) const;
    // Like the two-key lookup, but an absent inner key is added with the value "" first.
    // The outer object must exist.
    const engine::json::Value* GetOrAddProperty(std::string_view keyName, std::string_view secondKeyName);

    void SetProperty(std::string_view keyName, engine::json::Value value);
    // The outer object must exist; otherwise logged and nothing changes.
    void SetProperty(std::string_view keyName, std::string_view secondKeyName, engine::json::Value value);

    bool IsLoaded() const { return loaded_; }
    const std::string& GetDataFileName() const { return DataFileName; }
    const engine::json::Value& GetData() const { return data_; }

protected:
    std::string DataFileName;
    engine::json::Value data_ = engine::json::Value::object();

private:
    engine::json::Value* FindObject(std::string_view keyName);
    bool loaded_ = false;
};

}  // namespace zk
