#pragma once
// Builds one template tree into scene objects and binds its reference fields afterwards.
// Used by Templates; problems go to a reporter, so Instantiate can log them and Validate collect them.
#include <functional>
#include <memory>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/json/Json.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateDocument.h"

namespace engine {

class GameObject;

class TemplateBuilder final : public FieldContext {
public:
    // fatal: the build fails. doc: the template the problem lies in (null when it did not load).
    using Reporter = std::function<void(bool fatal, TemplateDocument* doc, const std::string& line)>;

    TemplateBuilder(const ComponentRegistry& registry, Reporter reporter);

    // Builds the outer template; its root stays inactive until Finish. Null when the build failed
    // (the partial tree is already detached and destroyed).
    GameObject* Build(std::string_view name, GameObject* parent);
    // Binds the references, then (if asked) applies the root's own active flag.
    void Finish(bool activate = true);

    void DeferReference(std::string path, Bind bind) override;

private:
    struct Pending {
        TemplateDocument* doc;
        std::string label;
        Handle<GameObject> base;
        std::string path;
        Bind bind;
    };
    struct Scope {
        TemplateDocument* doc = nullptr;
        GameObject* root = nullptr;
    };
    // Where a node sits in its template. Spelled out only when a line must name it: building a
    // screen then makes no text for the hundreds of nodes, components and fields that are fine.
    struct Path {
        const Path* parent = nullptr;  // null at the template's root
        std::size_t child = 0;         // its index among the parent's children
        std::string_view name;         // the node's name
    };
    // The component and field being read, for the lines about them.
    struct FieldAt {
        const Path* path = nullptr;
        std::size_t component = 0;
        std::string_view type, key;
    };

    GameObject* Template(std::string_view name, GameObject* parent, const Path* usedAt);
    GameObject* Node(const json::Value& node, GameObject* parent, const Path& path, bool templateRoot);
    GameObject* Reference(const json::Value& node, GameObject* parent, const Path& path);
    // name, tag, layer, active and transform; `allowed` lists the other keys the node may carry.
    // With activeOut the active flag is stored there instead of applied.
    void Properties(GameObject& object, const json::Value& node, const Path& path,
                    std::initializer_list<std::string_view> allowed, bool* activeOut);
    void Transform(GameObject& object, const json::Value& transform, const Path& path);
    void Components(GameObject& object, const json::Value& components, const Path& path);
    // "template "T" at children[0].components[1] (node "Root/A")": the start of a line.
    std::string Where(const Path& path, const std::size_t* component = nullptr) const;
    std::string FieldLabel() const;
    void Problem(const std::string& line);
    void Fatal(const std::string& line);

    const ComponentRegistry& registry_;
    Reporter reporter_;
    Scope scope_;
    std::vector<std::string> stack_;
    std::vector<Pending> pending_;
    // Documents named by pending references stay alive until they are bound.
    std::vector<std::shared_ptr<TemplateDocument>> docs_;
    FieldAt field_;
    GameObject* outerRoot_ = nullptr;
    bool outerActive_ = true;
    bool failed_ = false;
};

}  // namespace engine
