#pragma once
// Internal to the sound toolkit: recipe parsing on an already-read JSON value, for the folder
// loader, which merges a recipe over its "base" before parsing.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/audio/Recipe.h"

namespace engine::audio::detail {

// What is wrong with a recipe, in words fit for the log line.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws RecipeError.
Recipe ParseRecipeJson(const nlohmann::json& json);

}  // namespace engine::audio::detail
