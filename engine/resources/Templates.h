#pragma once
// Object templates: JSON node trees shipped as resources ("UIScene/MainInterface") built into scene
// objects. A node is
//   { "name", "tag", "layer", "active",
//     "transform": { "position": [x, y, z], "rotation": [ex, ey, ez] (degrees), "scale": [x, y, z] },
//     "components": [ { "type": "BoxCollider", "enabled": true, <field>: <value>, ... } ],
//     "children": [ <node>, ... ] }
// or a reference { "template": "Cars/Wheel", "name", "tag", "layer", "active", "transform" } that
// builds another template there. Reference fields are paths below the root of the template that
// names them.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class ComponentRegistry;

class Templates {
public:
    // Builds the template under parent (or as a root of the active scene) with the root inactive,
    // sets every field, binds references, then applies the root's own active flag, so Awake and
    // OnEnable see the fields set. A missing resource or a malformed tree (bad JSON, a node or
    // component of the wrong shape, a template cycle) logs one line naming the resource and the
    // JSON path and gives null. Bad single values (unknown component types or fields, values of
    // the wrong kind, unresolved paths) log one line each, the first time only, and keep defaults.
    static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
    static GameObject* Instantiate(std::string_view name, GameObject* parent, const ComponentRegistry& registry);

    // Every problem Instantiate would meet, one line each, without keeping any object (it builds in
    // a scratch runtime). Empty when the template is sound.
    static std::vector<std::string> Validate(std::string_view name);
    static std::vector<std::string> Validate(std::string_view name, const ComponentRegistry& registry);

    static bool Exists(std::string_view name);
    // Names of the JSON resources below a folder of the resource root ("UIScene" gives
    // "UIScene/MainInterface", ...), sorted; what a check of every shipped template walks.
    static std::vector<std::string> List(std::string_view folder);
    // Forgets parsed templates (after resources changed on disk).
    static void ClearCache();
};

}  // namespace engine
