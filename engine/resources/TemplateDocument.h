#pragma once
// A parsed object template whose node structure has been checked, cached by resource root and name.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/json/Json.h"

namespace engine {

struct TemplateDocument {
    std::string name;
    json::Value root;
    // Non-empty when the template cannot be built: the resource, the JSON path and what is wrong.
    std::string error;
    // Problems of single values already logged, so a pooled template does not repeat them per instance.
    std::unordered_set<std::string> reported;
};

// The checked document of a template resource; a failed load is not cached, so a fixed file is seen.
std::shared_ptr<TemplateDocument> LoadTemplateDocument(std::string_view name);
// Forgets the cached documents and the faults noted below.
void ClearTemplateDocuments();

// True when this fault is news for the named template (under the current resource root): its
// last failed build failed otherwise, or there was none. A pool or a screen that tries a broken
// template again and again logs its fault once, and again when it changes. (A template that has
// built stays cached, so it fails again only after the documents are cleared.)
bool NoteTemplateFault(std::string_view name, const std::string& line);

// The structural fault of a node tree (non-object nodes, children or components that are no
// arrays, components without a type), as "<json path>: <what>"; empty when the tree is sound.
std::string CheckTemplateStructure(const json::Value& root);

}  // namespace engine
