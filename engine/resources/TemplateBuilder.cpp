/*
 * Turns checked template documents into a tree of game objects in two phases. Build walks the JSON
 * through Template, Node and Reference, which call each other for nested templates, while scope_,
 * stack_ and field_ follow the current position. A bad single value is reported and skipped; a
 * fatal fault ends the walk and the partial tree is destroyed. References met on the way are
 * queued, and Finish binds them once the whole tree exists. A builder serves one tree: failed_ and
 * the root of a finished build are not reset for another.
 */
#include "engine/resources/TemplateBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr std::size_t kMaxNesting = 16;
constexpr int kLayerCount = 32;

std::string Join(const std::string& path, const std::string& step) {
    return path.empty() ? step : path + "." + step;
}

// "UI/Button" gives "Button"; a name without a slash comes back whole.
std::string_view LastSegment(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

bool Allowed(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

TemplateBuilder::TemplateBuilder(const ComponentRegistry& registry, Reporter reporter)
    : registry_(registry), reporter_(std::move(reporter)) {}

void TemplateBuilder::Problem(const std::string& line) { reporter_(false, scope_.doc, line); }

// Only marks the build as failed. The callers then return null up to Build, which does the
// cleanup.
void TemplateBuilder::Fatal(const std::string& line) {
    if (failed_) return;  // one line for the fault that stopped the build
    failed_ = true;
    reporter_(true, scope_.doc, line);
}

// The links run from the node up to the root, so they are collected first and read backwards. The
// root adds its name but no index. For node "B", child 1 of "A", itself child 0 of "Root", the
// result has children[0].children[1] and "Root/A/B".
std::string TemplateBuilder::Where(const Path& path, const std::size_t* component) const {
    std::vector<const Path*> chain;
    for (const Path* p = &path; p; p = p->parent) chain.push_back(p);
    std::string json;
    std::string names;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!names.empty()) names += '/';
        names += (*it)->name;
        if ((*it)->parent) json = Join(json, "children[" + std::to_string((*it)->child) + "]");
    }
    if (component) json = Join(json, "components[" + std::to_string(*component) + "]");
    std::string where = "template \"" + (scope_.doc ? scope_.doc->name : std::string("?")) + "\" at ";
    where += json.empty() ? "(root)" : json;
    where += " (node \"" + names + "\")";
    return where;
}

std::string TemplateBuilder::FieldLabel() const {
    // No path is set outside a field's apply call, and the label is then empty.
    if (!field_.path) return {};
    return Where(*field_.path, &field_.component) + ": " + std::string(field_.type) + "." + std::string(field_.key);
}

GameObject* TemplateBuilder::Build(std::string_view name, GameObject* parent) {
    GameObject* root = Template(name, parent, nullptr);
    if (failed_) {
        // Null when the fault came before the first object was made, for example when the outer
        // document did not load.
        if (outerRoot_) {
            // Detach first, so the parent never lists a half-built child until the frame ends.
            outerRoot_->transform().SetParent(nullptr, false);
            GameObject::Destroy(outerRoot_);
        }
        outerRoot_ = nullptr;
        pending_.clear();
        return nullptr;
    }
    return root;
}

// Binding comes before activation, so the tree becomes active with its references in place. A
// reference that cannot be bound is reported and the others still go on.
void TemplateBuilder::Finish(bool activate) {
    for (Pending& p : pending_) {
        GameObject* base = p.base.Get();
        // The base is held by handle; if its object is gone by now, the reference is dropped
        // without a line.
        if (!base) continue;
        GameObject* target = (p.path.empty() || p.path == ".") ? base : base->FindChild(p.path);
        if (!target) {
            reporter_(false, p.doc, p.label + ": no object at path \"" + p.path + "\" below the template root");
            continue;
        }
        if (std::string error = p.bind(*target); !error.empty())
            reporter_(false, p.doc, p.label + ": path \"" + p.path + "\": " + error);
    }
    pending_.clear();
    if (outerRoot_ && activate) outerRoot_->SetActive(outerActive_);
}

void TemplateBuilder::DeferReference(std::string path, Bind bind) {
    // The label is spelled out now because field_ and the path chain it points to are gone by the
    // time Finish runs. The base is the root of the template that contains the field, so paths
    // inside a nested template do not depend on where it is used.
    pending_.push_back(Pending{scope_.doc, FieldLabel(), Handle<GameObject>(scope_.root), std::move(path),
                               std::move(bind)});
}

GameObject* TemplateBuilder::Template(std::string_view name, GameObject* parent, const Path* usedAt) {
    const std::string nameText(name);
    auto used = [&] { return usedAt ? Where(*usedAt) : std::string(); };
    // stack_ holds only the templates open at this moment, so using one twice side by side is
    // allowed. If A uses B and B uses A, the line shows "A -> B -> A".
    if (std::find(stack_.begin(), stack_.end(), nameText) != stack_.end()) {
        std::string chain;
        for (const std::string& s : stack_) chain += s + " -> ";
        Fatal(used() + ": template cycle " + chain + nameText);
        return nullptr;
    }
    // The outer template counts as well: with 16 open, the seventeenth is refused.
    if (stack_.size() >= kMaxNesting) {
        Fatal(used() + ": templates nested more than " + std::to_string(kMaxNesting) + " deep");
        return nullptr;
    }
    std::shared_ptr<TemplateDocument> doc = LoadTemplateDocument(name);
    if (!doc->error.empty()) {
        Fatal(usedAt ? doc->error + " (used by " + used() + ")" : doc->error);
        return nullptr;
    }
    docs_.push_back(doc);
    // A nested template replaces the scope while it is built. Restoring it afterwards lets later
    // nodes of the using template report against their own document and resolve references from
    // their own root.
    const Scope saved = scope_;
    scope_.doc = doc.get();
    scope_.root = nullptr;
    stack_.push_back(nameText);
    // Must stay a local until Node returns, since Path keeps only a view of it. A template
    // "UI/Button" without a name of its own starts as "Button".
    const std::string rootName = json::GetString(doc->root, "name", LastSegment(name));
    GameObject* root = Node(doc->root, parent, Path{nullptr, 0, rootName}, true);
    stack_.pop_back();
    scope_ = saved;
    return failed_ ? nullptr : root;
}

GameObject* TemplateBuilder::Node(const json::Value& node, GameObject* parent, const Path& path, bool templateRoot) {
    // Such a node gets no object of its own: the root of the named template takes its place.
    if (json::Find(node, "template")) return Reference(node, parent, path);

    GameObject* object = GameObject::Create(std::string(path.name), parent ? parent->scene() : nullptr);
    // The first object created in the whole build is the outer root, even when it comes from a
    // referenced template.
    const bool outer = !outerRoot_;
    if (outer) {
        outerRoot_ = object;
        object->SetActive(false);
    }
    if (templateRoot) scope_.root = object;
    if (parent) object->transform().SetParent(&parent->transform(), false);

    // The outer root's own flag is held back until the tree is complete.
    Properties(*object, node, path, {"components", "children"}, outer ? &outerActive_ : nullptr);
    // Components are filled before the children exist, which is why a reference by path has to
    // wait for Finish.
    if (const json::Value* components = json::Find(node, "components")) Components(*object, *components, path);
    if (const json::Value* children = json::Find(node, "children")) {
        for (std::size_t i = 0; i < children->size(); ++i) {
            const json::Value& child = (*children)[i];
            const json::Value* name = json::Find(child, "name");
            // Views the string inside the document, so no text is copied per node. This name
            // serves the path; a "name" key that is no text is reported by Properties.
            const std::string_view childName =
                name && name->is_string() ? std::string_view(name->get_ref<const std::string&>()) : "GameObject";
            // Null means a fatal fault further down, so the remaining siblings are not built.
            if (!Node(child, object, Path{&path, i, childName}, false)) return nullptr;
        }
    }
    return object;
}

// The node's own properties are applied after the nested template is complete, so they override
// those of its root. If that root is named "Button" and the node says "Start", the object ends as
// "Start". "components" and "children" are not allowed beside "template" and are reported as
// unknown keys.
GameObject* TemplateBuilder::Reference(const json::Value& node, GameObject* parent, const Path& path) {
    // Read without a check because CheckNode has already refused a template name that is empty or
    // no text.
    const std::string& name = node["template"].get_ref<const std::string&>();
    // Must be read before Template runs, as that call sets outerRoot_.
    const bool outer = !outerRoot_;
    GameObject* object = Template(name, parent, &path);
    if (!object) return nullptr;
    Properties(*object, node, path, {"template"}, outer ? &outerActive_ : nullptr);
    return object;
}

void TemplateBuilder::Properties(GameObject& object, const json::Value& node, const Path& path,
                                 std::initializer_list<std::string_view> allowed, bool* activeOut) {
    for (const auto& [key, value] : node.items()) {
        if (key == "name") {
            if (value.is_string())
                object.SetName(value.get<std::string>());
            else
                Problem(Where(path) + ": name: " + fields::Expected("a text", value));
        } else if (key == "tag") {
            if (value.is_string())
                object.SetTag(value.get<std::string>());
            else
                Problem(Where(path) + ": tag: " + fields::Expected("a text", value));
        } else if (key == "layer") {
            const std::optional<std::int32_t> layer = json::AsInt(value);
            // 0 and 31 pass; 32, -1 or a value that is no integer is reported and the layer stays
            // as it was.
            if (layer && *layer >= 0 && *layer < kLayerCount)
                object.SetLayer(*layer);
            else
                Problem(Where(path) + ": layer: " + fields::Expected("an integer from 0 to 31", value));
        } else if (key == "active") {
            // For the outer root the flag is only stored, and Finish applies it. A referencing
            // node is read after the nested root, so its value wins.
            if (value.is_boolean() && activeOut)
                *activeOut = value.get<bool>();
            else if (value.is_boolean())
                object.SetActive(value.get<bool>());
            else
                Problem(Where(path) + ": active: " + fields::Expected("true or false", value));
        } else if (key == "transform") {
            Transform(object, value, path);
        } else if (!Allowed(key, allowed)) {
            Problem(Where(path) + ": unknown key \"" + key + "\"");
        }
    }
}

void TemplateBuilder::Transform(GameObject& object, const json::Value& transform, const Path& path) {
    if (!transform.is_object()) {
        Problem(Where(path) + ": transform: " + fields::Expected("an object", transform));
        return;
    }
    // Qualified because the member function Transform hides the class name here.
    engine::Transform& t = object.transform();
    for (const auto& [key, value] : transform.items()) {
        Vec3 v(0.0f);
        const bool known = key == "position" || key == "rotation" || key == "scale";
        if (!known) {
            Problem(Where(path) + ": transform: unknown key \"" + key + "\"");
            continue;
        }
        // A value that cannot be read leaves that part of the transform untouched, and the other
        // keys are still applied.
        if (std::string error = fields::Read(v, value); !error.empty()) {
            Problem(Where(path) + ": transform." + key + ": " + error);
            continue;
        }
        if (key == "position")
            t.SetLocalPosition(v);
        else if (key == "rotation")
            t.SetLocalEulerAngles(v);
        else
            t.SetLocalScale(v);
    }
}

void TemplateBuilder::Components(GameObject& object, const json::Value& components, const Path& path) {
    for (std::size_t i = 0; i < components.size(); ++i) {
        const json::Value& spec = components[i];
        auto at = [&] { return Where(path, &i); };
        const std::string& typeName = spec["type"].get_ref<const std::string&>();
        const ComponentType* type = registry_.Find(typeName);
        // Skips this component only; the object and its other components are still built. The
        // index keeps counting, so later lines match the positions in the JSON.
        if (!type) {
            Problem(at() + ": unknown component type \"" + typeName + "\"");
            continue;
        }
        if (!type->create) {
            Problem(at() + ": component type \"" + typeName + "\" is an abstract base and cannot be created");
            continue;
        }
        Component* component = object.AddComponent(type->create());
        for (const auto& [key, value] : spec.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (value.is_boolean())
                    component->SetEnabled(value.get<bool>());
                else
                    Problem(at() + ": " + typeName + ".enabled: " + fields::Expected("true or false", value));
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            if (!field) {
                Problem(at() + ": " + typeName + " has no field \"" + key + "\"");
                continue;
            }
            // Set before apply, which receives this builder as its context and may call
            // DeferReference, where the label is made from field_. It is cleared only after the
            // error line, which needs it too; its views and pointer must not outlast this loop.
            field_ = FieldAt{&path, i, typeName, key};
            if (std::string error = field->apply(*component, value, *this); !error.empty())
                Problem(FieldLabel() + ": " + error);
            field_ = {};
        }
    }
}

}  // namespace engine
