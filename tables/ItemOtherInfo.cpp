/*
 * Carries the extra "A&B" field between item-group text and spawned objects, and converts vectors
 * to and from the same table's text form. Both directions of the extra field go through the first
 * component that implements OtherInfoReceiver, so objects without one are passed over quietly.
 * Only text that reaches a receiver and fails to parse is logged.
 */
#include "tables/ItemOtherInfo.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/resources/Parse.h"
#include "foundation/ConvertTool.h"

namespace zk {

OtherInfoReceiver* ItemOtherInfo::FindReceiver(const engine::GameObject* object) {
    if (!object) return nullptr;
    for (const auto& component : object->components()) {
        // The receiver interface is separate from the component type, hence the dynamic cast; if
        // several components implement it, the first in component order wins.
        if (auto* receiver = dynamic_cast<OtherInfoReceiver*>(component.get())) return receiver;
    }
    return nullptr;
}

std::optional<std::pair<int, int>> ItemOtherInfo::Parse(std::string_view text) {
    // Splits at the first '&', so "3&7" gives 3 and 7.
    const size_t amp = text.find('&');
    if (amp == std::string_view::npos) return std::nullopt;
    std::optional<int> first = engine::ParseInt(text.substr(0, amp));
    std::optional<int> second = engine::ParseInt(text.substr(amp + 1));
    if (!first || !second) return std::nullopt;
    return std::make_pair(*first, *second);
}

void ItemOtherInfo::SetOtherInfoOfTrans(engine::GameObject* spawned, std::string_view text) {
    if (text.empty()) return;
    // Looked up before parsing, so malformed text on an object that takes no extra field causes no
    // log line.
    OtherInfoReceiver* receiver = FindReceiver(spawned);
    if (!receiver) return;
    std::optional<std::pair<int, int>> info = Parse(text);
    if (!info) {
        engine::Log::Error("Item extra information \"" + std::string(text) + "\" on " + spawned->name() +
                           " is not <number>&<number>; ignored");
        return;
    }
    receiver->ApplyOtherInfo(info->first, info->second);
}

std::string ItemOtherInfo::CreateOtherInfo(const engine::GameObject* object) {
    OtherInfoReceiver* receiver = FindReceiver(object);
    if (!receiver) return {};
    auto [first, second] = receiver->GetOtherInfo();
    return std::to_string(first) + "&" + std::to_string(second);
}

std::string ItemOtherInfo::VectorToString(const engine::Vec3& v) {
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) text += "* ";
        char buffer[32];
        // Fixed format without a precision writes the shortest digits that read back to the same
        // float, and no exponent.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v[i], std::chars_format::fixed);
        (void)ec;
        std::string number(buffer, end);
        // Whole numbers come out without a point, so 30 becomes "30.0" while 1.5 stays as it is. A
        // scale of ones thus gives "1.0* 1.0* 1.0", the exact text ItemGroupData::ParseContent
        // skips.
        if (number.find('.') == std::string::npos) number += ".0";
        text += number;
    }
    return text;
}

std::optional<engine::Vec3> ItemOtherInfo::StringToVector(std::string_view text) {
    std::string error;
    std::optional<std::vector<float>> numbers = ConvertTool::StringToAnyTypeArray<float>(text, '*', &error);
    if (!numbers || numbers->size() < 3) return std::nullopt;
    return engine::Vec3((*numbers)[0], (*numbers)[1], (*numbers)[2]);
}

}  // namespace zk
