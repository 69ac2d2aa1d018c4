#include "engine/resources/Templates.h"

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
    TemplateBuilder builder(registry, [](bool fatal, TemplateDocument* doc, const std::string& line) {
        if (fatal) {
            Log::Error(line);
            return;
        }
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
    TemplateBuilder builder(registry, [&problems](bool, TemplateDocument*, const std::string& line) {
        problems.push_back(line);
    });
    if (builder.Build(name, nullptr)) builder.Finish(/*activate=*/false);
    return problems;
}

bool Templates::Exists(std::string_view name) { return Resources::IsSafeName(name) && Resources::Exists(name); }

void Templates::ClearCache() { ClearTemplateDocuments(); }

}  // namespace engine
