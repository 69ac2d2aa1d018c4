/*
 * Loads template JSON, checks the shape of its nodes and keeps the sound documents in a
 * process-wide cache. On a cache miss Load goes through name, existence, reading, parsing and
 * structure, and stops at the first fault. The fault is left in the document's error and the root
 * stays unset, so callers get a document either way and must look at error first. A second table
 * under the same keys remembers the last fault noted for each template.
 */
#include "engine/resources/TemplateDocument.h"

#include <map>

#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<TemplateDocument>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<TemplateDocument>, std::less<>> cache;
    return cache;
}

std::map<std::string, std::string, std::less<>>& Faults() {
    static std::map<std::string, std::string, std::less<>> faults;
    return faults;
}

std::string KeyOf(std::string_view name) {
    // The root is part of the key, so after a switch to another assets folder the same name is
    // loaded anew. The newline keeps the two parts apart: "a" with "bc" and "ab" with "c" would
    // otherwise share a key.
    std::string key = Resources::Root().string();
    key += '\n';
    key += name;
    return key;
}

std::string Join(const std::string& path, const std::string& step) {
    return path.empty() ? step : path + "." + step;
}

// Where a node sits below the root (null for the root), spelled out only when a line must name it.
struct NodeAt {
    const NodeAt* parent = nullptr;
    std::size_t child = 0;
};

// Recurses to the root first, so steps come out from the top: child 2 of child 0 gives
// "children[0].children[2]".
std::string Spell(const NodeAt* at) {
    if (!at) return {};
    return Join(Spell(at->parent), "children[" + std::to_string(at->child) + "]");
}

// Goes depth first and returns the first fault only. TemplateBuilder relies on this check: it
// reads "template" and "type" as texts and indexes components and children without testing them
// again.
std::string CheckNode(const json::Value& node, const NodeAt* at) {
    auto path = [&] { return Spell(at); };
    if (!node.is_object()) {
        const std::string p = path();
        return (p.empty() ? std::string("(root)") : p) + ": a node must be an object";
    }
    if (const json::Value* ref = json::Find(node, "template")) {
        if (!ref->is_string() || ref->get_ref<const std::string&>().empty())
            return Join(path(), "template") + ": expected a template name";
        return {};  // the nested template is checked when it is loaded
    }
    if (const json::Value* components = json::Find(node, "components")) {
        if (!components->is_array()) return Join(path(), "components") + ": expected an array";
        for (std::size_t i = 0; i < components->size(); ++i) {
            const json::Value& c = (*components)[i];
            auto where = [&] { return Join(path(), "components[" + std::to_string(i) + "]"); };
            if (!c.is_object()) return where() + ": a component must be an object";
            const json::Value* type = json::Find(c, "type");
            if (!type || !type->is_string() || type->get_ref<const std::string&>().empty())
                return where() + ": a component needs a \"type\" text";
        }
    }
    if (const json::Value* children = json::Find(node, "children")) {
        if (!children->is_array()) return Join(path(), "children") + ": expected an array";
        for (std::size_t i = 0; i < children->size(); ++i) {
            // Lives on the stack and points to the caller's entry, which is enough because the
            // path is spelled before the recursion returns.
            const NodeAt here{at, i};
            if (std::string e = CheckNode((*children)[i], &here); !e.empty()) return e;
        }
    }
    return {};
}

std::shared_ptr<TemplateDocument> Load(std::string_view name) {
    auto doc = std::make_shared<TemplateDocument>();
    doc->name = std::string(name);
    const std::string label = "template \"" + doc->name + "\": ";
    if (!Resources::IsSafeName(name)) {
        doc->error = label + "not a valid resource name";
        return doc;
    }
    // Asked first because LoadText logs a missing resource itself, while here the fault should
    // only go into the document.
    if (!Resources::Exists(name)) {
        doc->error = label + "no such resource under " + Resources::Root().string();
        return doc;
    }
    const std::optional<std::string> text = Resources::LoadText(name);
    if (!text) {
        doc->error = label + "the resource cannot be read";
        return doc;
    }
    std::string parseError;
    std::optional<json::Value> root = json::Parse(*text, &parseError);
    if (!root) {
        doc->error = label + "not valid JSON: " + parseError;
        return doc;
    }
    if (std::string e = CheckTemplateStructure(*root); !e.empty()) {
        doc->error = label + e;
        return doc;
    }
    doc->root = std::move(*root);
    return doc;
}

}  // namespace

std::string CheckTemplateStructure(const json::Value& root) { return CheckNode(root, nullptr); }

std::shared_ptr<TemplateDocument> LoadTemplateDocument(std::string_view name) {
    std::string key = KeyOf(name);
    auto& cache = Cache();
    // Builds of the same name share one document, and with it the set of problems already
    // reported.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<TemplateDocument> doc = Load(name);
    if (doc->error.empty()) cache.emplace(std::move(key), doc);
    return doc;
}

void ClearTemplateDocuments() {
    // Drops only the cache's share; a builder that holds a document keeps it alive.
    Cache().clear();
    Faults().clear();
}

bool NoteTemplateFault(std::string_view name, const std::string& line) {
    // Inserts only when the template has no entry yet. Since just the latest line is kept, faults
    // A, A, B, A give true, false, true, true.
    auto [it, added] = Faults().try_emplace(KeyOf(name), line);
    if (added) return true;
    if (it->second == line) return false;
    it->second = line;
    return true;
}

}  // namespace engine
