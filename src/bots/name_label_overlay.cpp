#include "bots/name_label_overlay.h"

#include "bots/bot_name_label.h"
#include "engine/assets/config_reader.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <vector>

namespace {

engine::ui::Text& AddText(engine::GameObject& object, float size, const engine::Vector2& offset) {
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.anchoredPosition = offset;
    rect.sizeDelta = {420.0f, size * 1.6f};
    auto& text = object.AddComponent<engine::ui::Text>();
    text.fontSize = size;
    text.bold = true;
    text.wordWrap = false;
    text.raycastTarget = false;
    text.horizontal = engine::ui::HorizontalAlignment::Center;
    text.vertical = engine::ui::VerticalAlignment::Middle;
    return text;
}

}  // namespace

NameLabelOverlay::Label NameLabelOverlay::MakeLabel() {
    Label made;
    engine::GameObject& label = scene().CreateGameObject("Name", &transform());
    auto& rect = label.AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.sizeDelta = {420.0f, fontSize * 1.6f};
    // A soft shadow under the coloured name keeps it readable on any ground.
    engine::ui::Text& shadow = AddText(scene().CreateGameObject("Shadow", &label.transform()), fontSize, {2.0f, -2.0f});
    shadow.color = {0, 0, 0, 0.45f};
    made.object = &label;
    made.rect = &rect;
    made.shadow = &shadow;
    made.text = &AddText(scene().CreateGameObject("Text", &label.transform()), fontSize, {0.0f, 0.0f});
    return made;
}

void NameLabelOverlay::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    const engine::ui::Canvas* canvas = GetComponent<engine::ui::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;

    std::erase_if(m_labels, [this](auto& entry) {
        if (entry.first && !entry.first->isDestroyPending()) return false;
        if (engine::GameObject* label = entry.second.object.Get()) scene().Destroy(*label);
        return true;
    });
    // Making and moving labels neither enables nor destroys a BotNameLabel: the live list stays as
    // it is while it is walked.
    for (BotNameLabel* name : scene().LiveObjectsOfType<BotNameLabel>()) {
        Label& slot = m_labels[engine::Ref<BotNameLabel>(name)];
        if (!slot.object || !slot.rect || !slot.text || !slot.shadow) {
            if (engine::GameObject* old = slot.object.Get()) scene().Destroy(*old);
            slot = MakeLabel();
        }
        engine::GameObject& label = *slot.object;
        const engine::Vector3 screen =
            camera ? camera->WorldToScreenPoint(name->transform().position()) : engine::Vector3(-1.0f);
        const bool visible = camera && screen.z > 0.0f && !name->text.empty();
        label.SetActive(visible);
        if (!visible) continue;
        slot.rect->anchoredPosition = engine::Vector2(screen) / scale;
        // The rich text is formatted only when the name or its colour changed.
        if (name->text != slot.shownText || name->color != slot.shownColor) {
            slot.shownText = name->text;
            slot.shownColor = name->color;
            const std::string rich = name->RichText();
            if (slot.text->text() != rich) {
                slot.text->SetText(rich);
                slot.shadow->SetText(name->text);
            }
        }
    }
}

void NameLabelOverlay::Load(const engine::ConfigReader& r, engine::TemplateContext&) { r.Field("fontSize", fontSize); }
