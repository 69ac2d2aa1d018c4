#pragma once
// Reads every "<Name>.json" recipe in a folder. A recipe may name a "base" recipe of the same
// folder and override only some of its fields (the steps of a pick-up ladder share one sound).
#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/Recipe.h"

namespace engine::audio {

// Good recipes by name (the file name without ".json"); each bad one logs one line naming its file.
std::map<std::string, Recipe> LoadRecipeFolder(const std::filesystem::path& folder);

struct FolderRecipe {
    Recipe recipe;
    std::string content;   // the recipe with its base merged in, as JSON with sorted keys
};

// As LoadRecipeFolder, with each recipe's resolved content: equal content gives an equal clip
// for one synthesiser version, whatever the formatting or the base chain of the files.
std::map<std::string, FolderRecipe> ReadRecipeFolder(const std::filesystem::path& folder);

}  // namespace engine::audio
