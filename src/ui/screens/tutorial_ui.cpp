/*
 * Holds a tutorial page open until it has finished appearing. CustomReactions clears the passed
 * flag before the show and sets it afterwards, SetIsPassed mirrors the flag onto the groupPassed
 * objects, and ButtonNext closes the popup only while the flag is set.
 */
#include "ui/screens/tutorial_ui.h"

#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

using Common::UI::ShowHideEvent;

void TutorialUI::Start() {
    engine::Ref<TutorialUI> self(this);
    Screens::OnClick(buttonNext, [self] { if (self) self->ButtonNext(); });
}

void TutorialUI::SetIsPassed(bool passed) {
    m_isPassed = passed;
    // References that no longer resolve to an object are skipped.
    for (const auto& object : groupPassed)
        if (engine::GameObject* each = object.Get()) each->SetActive(passed);
}

void TutorialUI::ButtonNext() {
    // The page stays reachable by the back key until it closes.
    ReconnectToEscape();
    if (IsPassed()) UIController::HidePopup();
}

void TutorialUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    // Resetting here locks the page again each time it is reopened.
    if (event == ShowHideEvent::BeforeShow) SetIsPassed(false);
    if (event == ShowHideEvent::AfterShow) SetIsPassed(true);
}

void TutorialUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "bannerZone", bannerZone);
    ctx.ReferenceList(r, "groupPassed", groupPassed);
    ctx.Reference(r, "buttonNext", buttonNext);
}
