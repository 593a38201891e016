/*
 * Fills one ranking row through labels looked up once in Awake, so Awake must run before Init or
 * UpdateScore can show anything. Later score changes need only UpdateScore.
 */
#include "ui/screens/result_item.h"

#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "ui/screens/screen_support.h"

namespace {
void Set(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* l = label.Get()) l->SetText(text);
}
}  // namespace

namespace {
engine::Ref<engine::ui::Text> Label(engine::Transform& row, std::string_view name) {
    engine::Transform* child = row.Find(name);
    // A missing child gives an empty Ref, which Set skips, so a row may lack some labels.
    return engine::Ref<engine::ui::Text>(child ? child->gameObject().GetComponent<engine::ui::Text>() : nullptr);
}
}  // namespace

void ResultItem::Awake() {
    // Each row is a copy of the template row: it finds its own labels by name.
    _place = Label(transform(), "Place");
    _name = Label(transform(), "Name");
    _mass = Label(transform(), "Mass");
    _score = Label(transform(), "Score");
}

void ResultItem::Init(std::int32_t score, std::int32_t mass, const std::string& name, bool isAi) {
    // The third sibling has index 2 and shows "3". The place is read only here, so a row moved
    // later keeps its old number until the next Init.
    Set(_place, std::to_string(transform().GetSiblingIndex() + 1));
    Set(_name, name);
    Set(_mass, Screens::LocalText("gameplay_rating_inter") + " " + std::to_string(mass));
    UpdateScore(score);
    _isAi = isAi;
}

void ResultItem::UpdateScore(std::int32_t newScore) { Set(_score, std::to_string(newScore)); }

void ResultItem::Load(const engine::ConfigReader&, engine::TemplateContext&) {}
