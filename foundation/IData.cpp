/*
 * Turns comma-separated text into a flat table of cell texts and converts cells to numbers or
 * booleans when they are asked for. The first line names the columns, the first cell of each later
 * line is the row id, and both are joined into one key, so a lookup needs no row or column index.
 * Loading is all or nothing: a bad row empties the table. Lookups go through FindCell; GetProperty
 * adds the warning for a missing cell, and the Read methods add an error for one that does not
 * convert.
 */
#include "foundation/IData.h"

#include <charconv>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Parse.h"
#include "engine/resources/Resources.h"

namespace zk {
namespace {

// Lines end at CR, CR LF or a bare LF, so a table saved with any of the three reads the same.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The views point into `text`, which must outlive them. The last piece is added even when
    // empty, so "a\r\nb\n" gives "a", "b" and "", and an empty text still gives one line for the
    // header.
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Each comma separates, as quotes have no special meaning here. An empty line gives one empty
// cell, so cells[0] can be read without a check.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// One key buffer per thread: a lookup is one concatenation into it and one hash probe.
const std::string& MakeKey(std::string_view name, std::string_view id) {
    // The returned reference is overwritten by the next call on the same thread, so a caller must
    // use it at once or copy it.
    thread_local std::string key;
    key.assign(name);
    key.push_back('_');
    key.append(id);
    return key;
}

// The longest int, -2147483648, takes 11 characters, so 16 suffice. The view points into the
// caller's buffer and lives no longer than it.
std::string_view IntText(int id, char (&buffer)[16]) {
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, id);
    (void)ec;
    return std::string_view(buffer, static_cast<size_t>(end - buffer));
}

}  // namespace

// One shared object whose address marks a missing cell: the Read methods compare addresses, since
// a cell that exists may also be empty.
const std::string& IData::MissingText() {
    static const std::string empty;
    return empty;
}

bool IData::InitData(const std::string& fileName) {
    std::optional<std::string> text = engine::Resources::LoadText(fileName);  // logs a miss
    if (!text) {
        // A failed load also drops the previous table, and the new name is kept so later warnings
        // refer to the file that was asked for.
        FileName = fileName;
        DataTable.clear();
        DataRow = 0;
        loaded_ = false;
        return false;
    }
    return InitDataFromText(fileName, *text);
}

bool IData::InitDataFromText(const std::string& fileName, std::string_view text) {
    FileName = fileName;
    DataTable.clear();
    DataRow = 0;
    loaded_ = false;

    auto fail = [&](size_t lineIndex, const std::string& what) {
        engine::Log::Error("Table " + FileName + ", line " + std::to_string(lineIndex + 1) + ": " +
                           what + "; the table is not loaded");
        DataTable.clear();
        DataRow = 0;
        return false;
    };

    const std::vector<std::string_view> lines = SplitLines(text);
    const std::vector<std::string_view> header = SplitCells(lines[0]);
    const size_t columns = header.size();
    // One entry per data cell without the id column: 5 lines of 4 columns reserve 4 × 3 = 12.
    DataTable.reserve((lines.size() - 1) * (columns > 0 ? columns - 1 : 0));

    int rows = 0;
    for (size_t r = 1; r < lines.size(); ++r) {
        const std::vector<std::string_view> cells = SplitCells(lines[r]);
        // A line without an id (empty, blank, or only the LF of a CR LF) is not a data row.
        const std::string_view id = engine::TrimBlanks(cells[0]);
        if (id.empty()) continue;
        // Too few cells refuse the whole table, while cells beyond the header's width are ignored.
        if (cells.size() < columns) {
            return fail(r, "row " + std::string(id) + " has " + std::to_string(cells.size()) +
                               " cells, the header has " + std::to_string(columns));
        }
        for (size_t c = 1; c < columns; ++c) {
            // Copied because MakeKey reuses its buffer. Column "Speed" and id "203" give
            // "Speed_203"; the id is trimmed but the column name is used as written, blanks
            // included. A repeated id or column name makes emplace report false, which fails the
            // load.
            std::string key = MakeKey(header[c], id);
            if (!DataTable.emplace(std::move(key), std::string(cells[c])).second) {
                return fail(r, "duplicate entry for column " + std::string(header[c]) + " and row " +
                                   std::string(id));
            }
        }
        ++rows;
    }
    DataRow = rows;
    loaded_ = true;
    return true;
}

const std::string* IData::FindCell(std::string_view name, std::string_view id) const {
    auto it = DataTable.find(MakeKey(name, id));
    return it == DataTable.end() ? nullptr : &it->second;
}

bool IData::HasProperty(std::string_view name, std::string_view id) const {
    return FindCell(name, id) != nullptr;
}

const std::string& IData::GetProperty(std::string_view name, std::string_view id) const {
    // The reference points into the table, so it holds only until the next load clears it.
    if (const std::string* cell = FindCell(name, id)) return *cell;
    engine::Log::Warning("<color=yellow>This File : " + FileName + " key : " + std::string(id) +
                         " and " + std::string(name) + " is missing! Please Check Data File.</color>");
    return MissingText();
}

const std::string& IData::GetProperty(std::string_view name, int id) const {
    char buffer[16];
    return GetProperty(name, IntText(id, buffer));
}

void IData::LogMalformed(std::string_view name, int id, std::string_view cell,
                         std::string_view kind) const {
    engine::Log::Error("Table " + FileName + ", row " + std::to_string(id) + ", column " +
                       std::string(name) + ": \"" + std::string(cell) + "\" is not " +
                       std::string(kind));
}

void IData::LogMalformedText(std::string_view name, int id, std::string_view what) const {
    engine::Log::Error("Table " + FileName + ", row " + std::to_string(id) + ", column " +
                       std::string(name) + ": " + std::string(what));
}

// A missing cell comes back as MissingText() and has been logged already; only a cell that exists
// but does not convert gets its own line.
std::optional<int> IData::ReadInt(std::string_view name, int id) const {
    const std::string& cell = GetProperty(name, id);
    std::optional<int> value = engine::ParseInt(cell);
    if (!value && &cell != &MissingText()) LogMalformed(name, id, cell, "an integer");
    return value;
}

std::optional<float> IData::ReadFloat(std::string_view name, int id) const {
    const std::string& cell = GetProperty(name, id);
    std::optional<float> value = engine::ParseFloat(cell);
    if (!value && &cell != &MissingText()) LogMalformed(name, id, cell, "a number");
    return value;
}

std::optional<bool> IData::ReadBool(std::string_view name, int id) const {
    const std::string& cell = GetProperty(name, id);
    std::optional<bool> value = engine::ParseBool(cell);
    if (!value && &cell != &MissingText()) LogMalformed(name, id, cell, "a boolean");
    return value;
}

}  // namespace zk
