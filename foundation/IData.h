#pragma once
// Base of the comma-separated configuration tables: cells read by column name and row id.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/ConvertTool.h"

namespace zk {

class IData {
public:
    virtual ~IData() = default;

    // Loads the named resource ("Data/LevelData"). A missing resource, a row shorter than the
    // header or a duplicate (column, id) pair fails the load with one log line naming the resource
    // and the line; the table is then empty and IsLoaded() is false.
    bool InitData(const std::string& fileName);
    // The same parse over a given text; fileName only names the table in log lines.
    bool InitDataFromText(const std::string& fileName, std::string_view text);

    // The cell of column `name` in row `id`; a missing cell logs one line and gives "".
    virtual const std::string& GetProperty(std::string_view name, std::string_view id) const;
    virtual const std::string& GetProperty(std::string_view name, int id) const;

    // The cell converted; a missing cell (logged by GetProperty) or a malformed one (logged here,
    // naming file, row and column) gives nothing.
    std::optional<int> ReadInt(std::string_view name, int id) const;
    std::optional<float> ReadFloat(std::string_view name, int id) const;
    std::optional<bool> ReadBool(std::string_view name, int id) const;

    // The cell split at `split` and converted; a missing, empty or malformed cell gives an empty
    // list (a malformed one with one log line naming file, row and column).
    template <typename T>
    std::vector<T> ReadList(std::string_view name, int id, char split) const {
        const std::string& cell = GetProperty(name, id);
        std::string error;
        std::optional<std::vector<T>> list = ConvertTool::StringToAnyTypeArray<T>(cell, split, &error);
        if (!list) {
            if (!error.empty()) LogMalformedText(name, id, error);
            return {};
        }
        return std::move(*list);
    }

    int GetDataRow() const { return DataRow; }
    bool IsLoaded() const { return loaded_; }
    const std::string& GetFileName() const { return FileName; }
    // Whether the cell exists, without logging.
    bool HasProperty(std::string_view name, std::string_view id) const;

protected:
    // The cell or nullptr; never logs.
    const std::string* FindCell(std::string_view name, std::string_view id) const;
    // Logs one line that the cell of `name` in row `id` holds text that is not a `kind`.
    void LogMalformed(std::string_view name, int id, std::string_view cell, std::string_view kind) const;
    void LogMalformedText(std::string_view name, int id, std::string_view what) const;
    // The text GetProperty returns for a missing cell (callers may compare addresses with it).
    static const std::string& MissingText();

    std::unordered_map<std::string, std::string> DataTable;
    std::string FileName;
    int DataRow = 0;

private:
    bool loaded_ = false;
};

}  // namespace zk
