/*
 * Public entry points that build, check and list templates. Instantiate and Validate both run a
 * TemplateBuilder and differ in the reporter they pass: one logs each problem once, the other
 * collects them all. In both, Finish runs only when Build returned a root.
 */
#include "engine/resources/Templates.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/resources/TemplateDocument.h"

namespace engine {

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent) {
    return Instantiate(name, parent, ComponentRegistry::Global());
}

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent, const ComponentRegistry& registry) {
    TemplateBuilder builder(registry, [name](bool fatal, TemplateDocument* doc, const std::string& line) {
        if (fatal) {
            // Noted under the outer template's name, even when the fault lies in a nested one.
            if (NoteTemplateFault(name, line)) Log::Error(line);
            return;
        }
        // Single-value problems are remembered in the document they lie in, so two templates that
        // use the same nested one warn once between them. Without a document there is nowhere to
        // remember the line, so it is logged.
        if (!doc || doc->reported.insert(line).second) Log::Warning(line);
    });
    GameObject* root = builder.Build(name, parent);
    if (root) builder.Finish();
    return root;
}

std::vector<std::string> Templates::Validate(std::string_view name) {
    return Validate(name, ComponentRegistry::Global());
}

std::vector<std::string> Templates::Validate(std::string_view name, const ComponentRegistry& registry) {
    std::vector<std::string> problems;
    // Built in a runtime of its own, so no object outlives the check and no scene sees it.
    Runtime scratch;
    // Leaves the documents' reported sets alone, so a later Instantiate still logs what was found
    // here.
    TemplateBuilder builder(registry, [&problems](bool, TemplateDocument*, const std::string& line) {
        problems.push_back(line);
    });
    // References are still bound, so a wrong path shows up as a problem, but the root stays
    // inactive.
    if (builder.Build(name, nullptr)) builder.Finish(/*activate=*/false);
    return problems;
}

bool Templates::Exists(std::string_view name) { return Resources::IsSafeName(name) && Resources::Exists(name); }

std::vector<std::string> Templates::List(std::string_view folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    if (!Resources::IsSafeName(folder)) return names;
    const fs::path root = Resources::Root();
    std::error_code ec;
    // A missing folder gives an empty list; an error during the walk ends it and keeps the names
    // found so far.
    for (fs::recursive_directory_iterator it(root / fs::path(std::string(folder)), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // "<root>/Data/UI/Menu.json" becomes "Data/UI/Menu", the form Instantiate takes.
        fs::path relative = it->path().lexically_relative(root);
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    // Directory iteration has no defined order, so sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void Templates::ClearCache() { ClearTemplateDocuments(); }

}  // namespace engine
