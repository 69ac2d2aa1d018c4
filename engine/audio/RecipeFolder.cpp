/*
 * Loads a folder of JSON recipes in two passes. The first reads every file into a map by name, and
 * the second merges each recipe over its base chain and parses the result. The passes are separate
 * because a base may be listed after the recipes that use it. A failure is logged against its file
 * and the rest still load.
 */
#include "engine/audio/RecipeFolder.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/audio/RecipeJson.h"
#include "engine/core/Log.h"

namespace engine::audio {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Depth starts at 0, so a recipe may have up to eight bases above it; a circular chain runs into
// the same limit.
constexpr int kMaxBaseDepth = 8;

struct Source {
    fs::path file;
    std::optional<json> parsed;   // empty when the file could not be read or parsed
};

// Fields of the recipe laid over those of its base chain; throws RecipeError.
json Resolve(const std::string& name, const std::map<std::string, Source>& sources, int depth) {
    if (depth > kMaxBaseDepth) throw detail::RecipeError("\"base\" chain is too long or circular");
    const Source& source = sources.at(name);
    // The loader skips broken files itself, so this is reached only for a base.
    if (!source.parsed) throw detail::RecipeError("its base \"" + name + "\" is broken");
    json merged = *source.parsed;
    auto base = merged.find("base");
    if (base == merged.end()) return merged;
    if (!base->is_string()) throw detail::RecipeError("\"base\" must be a recipe name");
    std::string baseName = base->get<std::string>();
    if (!sources.count(baseName)) {
        throw detail::RecipeError("base recipe \"" + baseName + "\" does not exist");
    }
    json result = Resolve(baseName, sources, depth + 1);
    // ParseRecipeJson does not know "base" and would refuse it as an unknown field.
    merged.erase("base");
    // Only top-level fields are merged: a recipe's own "tones" list replaces the base's whole
    // list.
    for (auto& [key, value] : merged.items()) result[key] = value;
    return result;
}

}  // namespace

std::map<std::string, FolderRecipe> ReadRecipeFolder(const fs::path& folder) {
    std::map<std::string, FolderRecipe> recipes;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        Log::Error("Audio: cannot read the recipe folder " + folder.string() + " (" + ec.message() + ")");
        return recipes;
    }

    std::map<std::string, Source> sources;
    for (const fs::directory_entry& entry : it) {
        if (entry.path().extension() != ".json" || !entry.is_regular_file(ec)) continue;
        Source source{entry.path(), std::nullopt};
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        if (in.is_open()) text << in.rdbuf();
        if (!in.is_open() || in.bad()) {
            Log::Error(entry.path().string() + ": cannot be read");
        } else {
            // With exceptions off, bad JSON comes back as a discarded value, tested next.
            json parsed = json::parse(text.str(), nullptr, false);
            if (parsed.is_discarded()) {
                Log::Error(entry.path().string() + ": not valid JSON");
            } else if (!parsed.is_object()) {
                Log::Error(entry.path().string() + ": a recipe must be a JSON object");
            } else {
                source.parsed = std::move(parsed);
            }
        }
        // Broken files are entered too, so a recipe built on one is told its base is broken, not
        // that it does not exist.
        sources.emplace(entry.path().stem().string(), std::move(source));
    }

    for (const auto& [name, source] : sources) {
        if (!source.parsed) continue;   // already logged
        // Caught per recipe, so one bad file does not stop the loop.
        try {
            json resolved = Resolve(name, sources, 0);
            Recipe recipe = detail::ParseRecipeJson(resolved);
            recipes.emplace(name, FolderRecipe{std::move(recipe), resolved.dump()});
        } catch (const std::exception& e) {
            Log::Error(source.file.string() + ": " + e.what());
        }
    }
    return recipes;
}

std::map<std::string, Recipe> LoadRecipeFolder(const fs::path& folder) {
    std::map<std::string, Recipe> recipes;
    for (auto& [name, entry] : ReadRecipeFolder(folder)) recipes.emplace(name, std::move(entry.recipe));
    return recipes;
}

}  // namespace engine::audio
