/*
 * Slides the skin notice in and out and looks up the skin's name. BeforeShow resets the bar,
 * starts the hide timer and slides the bar in; when the timer ends, the popup is hidden and
 * BeforeHide slides the bar out. The caller sets the static announcedSkin before showing the
 * popup. The name table is shared by all callers of SkinName and lives as an object in the active
 * scene.
 */
#include "ui/screens/new_skin_bar.h"

#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "localisation/k_text_source.h"
#include "ui/framework/ui_controller.h"

using Common::UI::ShowHideEvent;

// The names table lists the skins in catalogue order; it loads the first time a name is shown.
std::string NewSkinBar::SkinName(std::int32_t index) {
    static engine::Ref<KTools::KTextSource> cached;
    if (index < 0) return {};
    KTools::KTextSource* names = cached.Get();
    // The table can go away with its scene while the static reference stays, so a dead or dying
    // one is replaced by a new one in the active scene.
    if (!names || names->isDestroyPending()) {
        engine::Scene* scene = engine::Scene::Active();
        if (!scene) return {};
        auto& source = scene->CreateGameObject("Auto_TextSourceSkinNames").AddComponent<KTools::KTextSource>();
        source.resource = "SkinNames";
        source.runtimeLanguageDefinition = true;
        source.Init();
        cached = &source;
        names = &source;
    }
    return names->GetLocalText(static_cast<int>(index));
}

void NewSkinBar::CustomReactions(ShowHideEvent event) {
    UIPopup::CustomReactions(event);
    switch (event) {
        case ShowHideEvent::BeforeShow:
            if (engine::ui::RectTransform* bar = barRect.Get()) {
                // The last slide out left the bar inactive. Only y comes from beginPos and endPos;
                // x stays as the layout has it.
                bar->gameObject().SetActive(true);
                bar->SetAnchoredPosition({bar->anchoredPosition.x, beginPos.y});
            }
            if (engine::ui::Text* text = skinNameText.Get()) text->SetText(SkinName(announcedSkin));
            // A wait left over from an earlier showing would hide this one too soon.
            StopRoutine(m_hide);
            m_hide = StartRoutine(HideLater());
            Slide(endPos.y, false);
            break;
        case ShowHideEvent::AfterShow:
            if (engine::GameObject* e = effects.Get()) e->SetActive(true);
            break;
        case ShowHideEvent::BeforeHide: Slide(beginPos.y, true); break;
        case ShowHideEvent::AfterHide:
            if (engine::GameObject* e = effects.Get()) e->SetActive(false);
            break;
        default: break;
    }
}

engine::Routine NewSkinBar::HideLater() {
    // Here speed is the slide's duration in seconds, not a rate. By default the wait is 2.0 + 0.4
    // = 2.4 s: 0.4 s sliding in, then 2 s at rest.
    co_await engine::WaitRealtime{delay + speed};
    UIController::HidePopup();
}

void NewSkinBar::Slide(float toY, bool deactivateAtEnd) {
    engine::ui::RectTransform* bar = barRect.Get();
    if (!bar) return;
    // Two running slides would both write the bar's y, so the old one ends first.
    m_slide.Kill();
    engine::Ref<engine::ui::RectTransform> target(bar);
    // The callbacks hold a checked reference, not the raw pointer, because the bar may be
    // destroyed during the slide.
    m_slide = engine::Tween::To([target] { return target ? target->anchoredPosition.y : 0.0f; },
                                [target](float y) {
                                    if (target) target->SetAnchoredPosition({target->anchoredPosition.x, y});
                                },
                                toY, speed)
                  .SetEase(engine::Ease::Linear)
                  .SetUpdate(true)
                  .SetTarget(bar);
    if (deactivateAtEnd)
        m_slide.OnComplete([target] {
            if (target) target->gameObject().SetActive(false);
        });
}

void NewSkinBar::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIPopup::Load(r, ctx);
    r.Field("delay", delay);
    r.Field("speed", speed);
    r.Field("beginPos", beginPos);
    r.Field("endPos", endPos);
    ctx.Reference(r, "barRect", barRect);
    ctx.Reference(r, "effects", effects);
    ctx.Reference(r, "skinNameText", skinNameText);
}
