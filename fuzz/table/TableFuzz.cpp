// Any text as a configuration table: a CSV table either fails its load or holds exactly the cells
// of its text; a JSON table either loads one object or stays empty. Every reader of a cell answers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Parse.h"
#include "foundation/IData.h"
#include "foundation/IJsonData.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_table: %s\n", what.c_str());
    std::abort();
}

// The same line and cell split the table uses, kept apart so a change there is noticed here.
std::vector<std::string_view> Split(std::string_view text, bool lines) {
    // The pieces are views into text and live only as long as it does. There is one more piece
    // than there are breaks, so empty text still gives one empty piece and callers may read
    // element 0 without a check.
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (lines ? (c != '\r' && c != '\n') : c != ',') continue;
        out.push_back(text.substr(start, i - start));
        // A \r\n pair is one break: "a\r\nb" gives "a" and "b", with no empty line between them.
        if (lines && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    out.push_back(text.substr(start));
    return out;
}

class Table : public zk::IData {};
class JsonTable : public zk::IJsonData {};

void ReadCsv(std::string_view text) {
    Table table;
    const bool loaded = table.InitDataFromText("Data/Fuzz", text);
    if (loaded != table.IsLoaded()) Fail("InitDataFromText and IsLoaded disagree");
    const std::vector<std::string_view> lines = Split(text, true);
    const std::vector<std::string_view> header = Split(lines[0], false);
    int rows = 0;
    for (std::size_t r = 1; r < lines.size() && r < 64; ++r) {
        const std::vector<std::string_view> cells = Split(lines[r], false);
        const std::string_view id = engine::TrimBlanks(cells[0]);
        if (id.empty()) continue;
        ++rows;
        // The typed readers below take a number for the row, so they run only for ids that parse
        // as one. Their results are dropped; they only have to return, whatever the cell holds.
        const std::optional<int> number = engine::ParseInt(id);
        for (std::size_t c = 1; c < header.size() && c < 16; ++c) {
            const bool has = table.HasProperty(header[c], id);
            if (!loaded) {
                if (has) Fail("a table that failed its load still has cells");
                continue;
            }
            if (!has || table.GetProperty(header[c], id) != cells[c])
                Fail("row " + std::string(id) + ", column " + std::string(header[c]) + " lost its cell");
            if (number) {
                table.ReadInt(header[c], *number);
                table.ReadFloat(header[c], *number);
                table.ReadBool(header[c], *number);
                table.ReadList<int>(header[c], *number, '|');
                table.ReadList<float>(header[c], *number, ';');
                table.ReadList<std::string>(header[c], *number, '|');
            }
        }
    }
    if (loaded && lines.size() <= 64 && table.GetDataRow() != rows) Fail("row count differs from the text");
    if (!loaded && table.GetDataRow() != 0) Fail("a failed table counts rows");
}

void ReadJson(std::string_view text) {
    JsonTable table;
    const bool loaded = table.InitDataFromText("Fuzz", text);
    if (loaded != table.IsLoaded()) Fail("InitDataFromText and IsLoaded disagree (JSON)");
    // Checked whether or not the load worked: a failed one must still leave an object to look
    // things up in.
    if (!table.GetData().is_object()) Fail("a JSON table holds no object");
    int outer = 0;
    for (const auto& [key, value] : table.GetData().items()) {
        if (++outer > 16) break;
        if (table.GetProperty(key) == nullptr) Fail("JSON table lost key " + key);
        if (!value.is_object()) continue;
        int inner = 0;
        for (const auto& item : value.items()) {
            if (++inner > 16) break;
            if (table.GetProperty(key, item.key()) == nullptr) Fail("JSON table lost " + key + "/" + item.key());
        }
        // Comes after the inner loop, so no iteration over this value is under way if a member is
        // added to it.
        table.GetOrAddProperty(key, "FuzzAdded");
    }
    // The text may itself hold these keys, so the answers aren't checked; the lookups only have to
    // return.
    table.GetProperty("FuzzMissing");
    table.GetProperty("FuzzMissing", "Inner");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadCsv(text);
    ReadJson(text);
    return 0;
}
