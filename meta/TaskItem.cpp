/*
 * Shows a mission's text and its done mark on a level panel row. Awake looks up by name whichever
 * of the two widgets was not already set through the registered fields, and the setters then write
 * to them.
 */
#include "meta/TaskItem.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"

namespace zk {

void TaskItem::Awake() {
    engine::GameObject& row = *gameObject();
    if (!ContentText)
        if (engine::GameObject* node = row.FindChild("ContentText"))
            ContentText = engine::Handle<engine::UILabel>(node->GetComponent<engine::UILabel>());
    if (!GetImage)
        if (engine::GameObject* node = row.FindChild("GetImage")) GetImage = engine::Handle<engine::GameObject>(node);
    // A row lacking either widget is reported once here and stays usable, because the setters skip
    // an empty handle.
    if (!ContentText || !GetImage)
        engine::Log::Warning("level panel: mission row " + row.name() + " needs \"ContentText\" and \"GetImage\"");
}

void TaskItem::SetContentText(const std::string& text) {
    if (engine::UILabel* label = ContentText.Get()) label->SetText(text);
}

void TaskItem::SetGetImage(bool done) {
    if (engine::GameObject* mark = GetImage.Get()) mark->SetActive(done);
}

void TaskItem::Register(engine::ComponentRegistry& r) {
    r.Add<TaskItem>("TaskItem").Field("ContentText", &TaskItem::ContentText).Field("GetImage", &TaskItem::GetImage);
}

}  // namespace zk
