#pragma once
// The extra field of an item-group entry, "A&B": for a tutorial trigger B is the step (A unused),
// for a random box A is the item id and B the prop it always grants (0 = draw at random).
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace zk {

// Implemented by the components that take the extra field (tutorial triggers, random boxes).
class OtherInfoReceiver {
public:
    virtual ~OtherInfoReceiver() = default;
    virtual void ApplyOtherInfo(int first, int second) = 0;
    // The pair CreateOtherInfo writes back out.
    virtual std::pair<int, int> GetOtherInfo() const = 0;
};

class ItemOtherInfo {
public:
    // Applies `text` to the first receiver on the freshly spawned object. An empty text, or an
    // object without a receiver, is ignored; a text that is not "A&B" is logged and ignored.
    static void SetOtherInfoOfTrans(engine::GameObject* spawned, std::string_view text);
    // "A&B" for an object with a receiver, "" for anything else.
    static std::string CreateOtherInfo(const engine::GameObject* object);

    // "A&B" as two integers; nothing when either side is missing or not an integer.
    static std::optional<std::pair<int, int>> Parse(std::string_view text);

    // "x* y* z", each number with at least one decimal ("0.0* 1.5* 30.0"), as group content is written.
    static std::string VectorToString(const engine::Vec3& v);
    // Three numbers separated by '*' (blanks allowed); nothing when it has fewer or one does not parse.
    static std::optional<engine::Vec3> StringToVector(std::string_view text);

private:
    static OtherInfoReceiver* FindReceiver(const engine::GameObject* object);
};

}  // namespace zk
