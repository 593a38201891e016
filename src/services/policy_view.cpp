/*
 * Fills the consent window that fits the screen and fades it in. Init picks the layout, writes the
 * localised texts and subscribes to the link and the button; a click on OK is passed on through
 * OnUserAcceptsPolicy. Update runs the fade on its own, whether or not Init was called.
 */
#include "services/policy_view.h"

#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "localisation/k_text_source.h"
#include "services/external_links.h"

#include <algorithm>

void PolicyWindow::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "headerText", headerText);
    ctx.Reference(r, "mainText", mainText);
    ctx.Reference(r, "okButton", okButton);
    ctx.Reference(r, "okText", okText);
}

PolicyViewOrientation PolicyView::OrientationOf(int width, int height) {
    // A square window, say 800 by 800, counts as portrait.
    return width > height ? PolicyViewOrientation::Landscape : PolicyViewOrientation::Portrait;
}

std::string PolicyView::ComposeMainText(const std::string& language, const std::string& mainText,
                                        const std::string& linkText, const std::string& address) {
    // With address "u" and link text "Policy" this gives <link=u><#0099ff>Policy</color></link>.
    const std::string link =
        "<link=" + address + "><" + std::string(LINK_COLOR) + ">" + linkText + "</color></link>";
    if (language == "KO") return link + " " + mainText;
    if (language == "JP") return link + mainText;
    return mainText + " " + link;
}

void PolicyView::Init(KTools::KTextSource& texts, PolicyViewOrientation orientation, const std::string& policyAddress) {
    m_window = orientation == PolicyViewOrientation::Landscape ? windowLandscape : windowPortrait;
    // If the chosen layout is missing, the other one is still hidden and Init stops below with
    // nothing filled in.
    for (PolicyWindow* each : {windowLandscape.Get(), windowPortrait.Get()})
        if (each) each->gameObject().SetActive(each == m_window.Get());
    PolicyWindow* window = m_window.Get();
    if (!window) return;
    texts.Init();
    const std::string language = texts.language.empty() ? KTools::KTextSource::DEFAULT_LANGUAGE_CODE : texts.language;
    if (engine::ui::Text* header = window->headerText.Get()) header->SetText(texts.GetLocalText("header_text"));
    // Dropping the earlier subscriptions lets Init run again without a click being handled twice.
    m_subscriptions.Clear();
    if (engine::ui::Text* main = window->mainText.Get()) {
        main->SetText(ComposeMainText(language, texts.GetLocalText("main_text"), texts.GetLocalText("main_text_policy"),
                                      policyAddress));
        // Whatever the link says, the configured address is the one opened.
        m_subscriptions += main->onLinkClicked.Subscribe([](const std::string&) {
            ExternalLinksManager::Instance().ToPrivacyPolicy();
        });
    }
    if (engine::ui::Text* ok = window->okText.Get()) ok->SetText(texts.GetLocalText("button_ok"));
    if (engine::ui::Button* ok = window->okButton.Get()) {
        ok->onClick.Clear();
        engine::Ref<PolicyView> self(this);
        // OnUserAcceptsPolicy is read at the click, not here, so PolicyManager can assign it after
        // Init has returned.
        m_subscriptions += ok->onClick.Subscribe([self] {
            if (self && self->OnUserAcceptsPolicy) self->OnUserAcceptsPolicy();
        });
    }
}

void PolicyView::Update() {
    engine::ui::CanvasGroup* group = transitionCanvas.Get();
    if (!group || group->alpha >= 1.0f) return;
    // Each frame adds its share of the duration: at 0.5 seconds a frame of 0.1 adds 0.2, so a fade
    // from 0 takes about five frames. A duration of 0 completes in one step and avoids dividing by
    // zero.
    const float step = transitionsDuration > 0.0f ? engine::Time::deltaTime() / transitionsDuration : 1.0f;
    group->alpha = std::clamp(group->alpha + step, 0.0f, 1.0f);
}

void PolicyView::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "windowLandscape", windowLandscape);
    ctx.Reference(r, "windowPortrait", windowPortrait);
    ctx.Reference(r, "transitionCanvas", transitionCanvas);
    r.Field("transitionsDuration", transitionsDuration, 0.0f, 10.0f);
}
