#include "bots/name_label_overlay.h"

#include "bots/bot_name_label.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/assets/config_reader.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "match/player_food.h"
#include "match/player_systems.h"

#include <algorithm>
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
    // White names over a dark shadow: one style, readable on any ground. The names' own colours
    // meant nothing to a player, and who is dangerous is shown under each pig instead.
    engine::ui::Text& shadow = AddText(scene().CreateGameObject("Shadow", &label.transform()), fontSize, {2.0f, -2.0f});
    shadow.color = {0, 0, 0, 0.7f};
    engine::ui::Text& text = AddText(scene().CreateGameObject("Text", &label.transform()), fontSize, {0.0f, 0.0f});
    text.color = {1, 1, 1, 1};
    made.object = &label;
    made.rect = &rect;
    made.shadow = &shadow;
    made.text = &text;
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
    m_layout.clear();
    m_layoutLabels.clear();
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
        // Shown or hidden once, by PlaceLabels: switching a label on here and off there for every
        // pig off the screen would enable and disable its components every frame.
        if (!visible) {
            label.SetActive(false);
            continue;
        }
        // The text is written only when the name changed.
        if (name->text != slot.shownText) {
            slot.shownText = name->text;
            slot.text->SetText(name->text);
            slot.shadow->SetText(name->text);
        }
        m_layout.push_back({engine::Vector2(screen) / scale, LabelSize(name->text), 0.0f});
        m_layoutLabels.push_back(&label);
    }
    PlaceLabels(camera, scale);
}

// Every name in one readable style, kept on screen, off the player's pig and off each other.
void NameLabelOverlay::PlaceLabels(const engine::Camera* camera, float scale) {
    if (m_layout.empty()) return;
    const engine::Vector2 screenSize =
        engine::Vector2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())) / scale;
    const engine::Rect screen{0.0f, 0.0f, screenSize.x, screenSize.y};
    engine::Rect avoid;
    engine::Vector2 pig = screenSize * 0.5f;
    // The player's pig is asked for only while it is missing, and then twice a second: never a
    // scene search every frame.
    if (!m_player && engine::Time::frameCount() % 30 == 0) m_player = PlayerSystems::Food();
    if (const PlayerFood* player = m_player.Get(); player && camera) {
        if (const engine::Collider* body = player->physCollider.Get()) {
            const engine::Rect px = engine::ScreenRectOfBounds(*camera, body->bounds());
            avoid = {px.x / scale, px.y / scale, px.width / scale, px.height / scale};
            pig = avoid.center();
        }
    }
    // A name whose pig is off the screen is not drawn at all; the nearest rivals matter most.
    for (std::size_t i = 0; i < m_layout.size(); ++i) {
        NameLabelBox& box = m_layout[i];
        const engine::Vector2 half = box.size * 0.5f;
        const bool onScreen = box.anchor.x >= -half.x && box.anchor.y >= -half.y &&
                              box.anchor.x <= screen.width + half.x && box.anchor.y <= screen.height + half.y;
        if (!onScreen) {
            if (engine::GameObject* label = m_layoutLabels[i].Get()) label->SetActive(false);
            m_layout.erase(m_layout.begin() + static_cast<std::ptrdiff_t>(i));
            m_layoutLabels.erase(m_layoutLabels.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
            continue;
        }
        box.importance = glm::length(box.anchor - pig);
    }
    LayoutNameLabels(m_layout, screen, avoid);
    for (std::size_t i = 0; i < m_layout.size(); ++i) {
        engine::GameObject* label = m_layoutLabels[i].Get();
        if (!label) continue;
        label->SetActive(m_layout[i].shown);
        if (!m_layout[i].shown) continue;
        if (auto* rect = label->GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition = m_layout[i].placed;
    }
}

engine::Vector2 NameLabelOverlay::LabelSize(const std::string& text) const {
    // No text measuring in the toolkit: bold glyphs average about 0.7 of the font size wide (a
    // generous guess, so a name kept inside the screen is not cut at its edge).
    std::size_t glyphs = 0;
    for (unsigned char c : text)
        if ((c & 0xC0u) != 0x80u) ++glyphs;
    return {std::max(1.0f, static_cast<float>(glyphs)) * fontSize * 0.7f + 16.0f, fontSize * 1.3f};
}

void NameLabelOverlay::Load(const engine::ConfigReader& r, engine::TemplateContext&) { r.Field("fontSize", fontSize); }
