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

    GameObject* Template(std::string_view name, GameObject* parent, const std::string& usedAt);
    GameObject* Node(const json::Value& node, GameObject* parent, const std::string& jsonPath,
                     const std::string& namePath, bool templateRoot, std::string_view defaultName);
    GameObject* Reference(const json::Value& node, GameObject* parent, const std::string& jsonPath,
                          const std::string& namePath);
    // name, tag, layer, active and transform; `allowed` lists the other keys the node may carry.
    // With activeOut the active flag is stored there instead of applied.
    void Properties(GameObject& object, const json::Value& node, const std::string& where,
                    std::initializer_list<std::string_view> allowed, bool* activeOut);
    void Transform(GameObject& object, const json::Value& transform, const std::string& where);
    void Components(GameObject& object, const json::Value& components, const std::string& jsonPath,
                    const std::string& where);
    std::string Where(const std::string& jsonPath, const std::string& namePath) const;
    void Problem(const std::string& line);
    void Fatal(const std::string& line);

    const ComponentRegistry& registry_;
    Reporter reporter_;
    Scope scope_;
    std::vector<std::string> stack_;
    std::vector<Pending> pending_;
    // Documents named by pending references stay alive until they are bound.
    std::vector<std::shared_ptr<TemplateDocument>> docs_;
    std::string fieldLabel_;
    GameObject* outerRoot_ = nullptr;
    bool outerActive_ = true;
    bool failed_ = false;
};

}  // namespace engine
