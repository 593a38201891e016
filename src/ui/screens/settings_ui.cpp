/*
 * Wires the settings window's buttons to their actions and keeps its marks in step with the chosen
 * language, the full-screen state and the sound buttons. Load fills the references from the config
 * and Start attaches the click handlers to them, so the button references have to be resolved
 * before Start runs. The screen keeps no copy of the settings: SyncView reads them from their
 * owners, after a change made here and again before and after the window shows.
 */
#include "ui/screens/settings_ui.h"

#include "audio/audio_settings_button.h"
#include "engine/assets/prefab.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "localisation/k_text_source.h"
#include "services/external_links.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"

using Common::UI::ShowHideEvent;

namespace {
// Null when no runtime is current, so callers test the result before using it.
engine::WindowBackend* Window() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime ? &runtime->window() : nullptr;
}
}  // namespace

void SettingsUI::Start() {
    // The handlers hold a Ref and test it on each click, so a click that comes after the screen is
    // gone does nothing.
    engine::Ref<SettingsUI> self(this);
    Screens::OnClick(buttonClose, [self] { if (self) self->ButtonClose(); });
    Screens::OnClick(buttonRateUs, [self] { if (self) self->ButtonRateUs(); });
    Screens::OnClick(buttonMoreGames, [self] { if (self) self->ButtonMoreGames(); });
    Screens::OnClick(buttonPolicy, [self] { if (self) self->ButtonPolicy(); });
    Screens::OnClick(buttonFullscreen, [self] { if (self) self->ButtonFullscreen(); });
    for (const LanguageButton& language : languageButtons) {
        // A copy for the handler to own, so that it does not depend on the list element staying
        // where it is.
        const std::string code = language.code;
        Screens::OnClick(language.button, [self, code] { if (self) self->ButtonLanguage(code); });
    }
}

void SettingsUI::ButtonClose() { UIController::ShowPreviousScreen(); }

void SettingsUI::ButtonRateUs() {
    // The rating request popup where there is one; otherwise straight to the store's page.
    if (UIController::IsRegistered(WindowType::RateApp))
        UIController::Show(WindowType::RateApp);
    else
        ExternalLinks::Open(ExternalLinks::Link::RateUs);
}

void SettingsUI::ButtonMoreGames() { ExternalLinks::Open(ExternalLinks::Link::MoreGames); }

void SettingsUI::ButtonPolicy() { ExternalLinks::Open(ExternalLinks::Link::PrivacyPolicy); }

void SettingsUI::ButtonFullscreen() {
    // Without a window nothing is toggled, and SyncView then shows full screen as off.
    if (engine::WindowBackend* window = Window()) window->SetFullscreen(!window->fullscreen());
    SyncView();
}

void SettingsUI::ButtonLanguage(const std::string& code) {
    // The choice comes first because SyncView asks KTextSource for the current code to place the
    // mark.
    KTools::KTextSource::ChooseLanguage(code);
    SyncView();
}

void SettingsUI::SyncView() {
    const std::string current = KTools::KTextSource::CurrentLanguageCode();
    for (const LanguageButton& language : languageButtons)
        if (engine::GameObject* mark = language.selectedMark.Get()) mark->SetActive(language.code == current);
    const engine::WindowBackend* window = Window();
    // A missing window counts as windowed, so exactly one of the two full-screen marks is asked to
    // show.
    const bool full = window && window->fullscreen();
    if (engine::GameObject* on = fullscreenOn.Get()) on->SetActive(full);
    if (engine::GameObject* off = fullscreenOff.Get()) off->SetActive(!full);
    for (const auto& button : soundEffectButtons)
        if (button) button->SyncView();
}

void SettingsUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) {
        // The buttons stay unusable while the window is appearing; AfterShow hands them to
        // MakeUsableTopDown. With three buttons they become usable at 0, 0.1 and 0.2 seconds, in
        // the order of the config list.
        Screens::SetInteractable(topDownButtons, false);
        SyncView();
    } else if (event == ShowHideEvent::AfterShow) {
        Screens::MakeUsableTopDown(*this, topDownButtons);
        SyncView();
    }
}

void SettingsUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "bannerZone", bannerZone);
    Screens::ReadButtons(r, ctx, "topDownButtons", topDownButtons);
    ctx.ReferenceList(r, "soundEffectButtons", soundEffectButtons);
    ctx.Reference(r, "buttonClose", buttonClose);
    ctx.Reference(r, "buttonRateUs", buttonRateUs);
    ctx.Reference(r, "buttonMoreGames", buttonMoreGames);
    ctx.Reference(r, "buttonPolicy", buttonPolicy);
    ctx.Reference(r, "buttonFullscreen", buttonFullscreen);
    ctx.Reference(r, "fullscreenOn", fullscreenOn);
    ctx.Reference(r, "fullscreenOff", fullscreenOff);
    // [{code, button, selected}]: the button and its mark are paths, resolved with the tree.
    if (!r.Has("languages")) return;
    const nlohmann::json& list = r.node().at("languages");
    if (!list.is_array()) r.Fail(r.FieldPath("languages"), "expected an array");
    // Sized once before the loop: the deferred steps below find their entry by index, so the list
    // must not be shortened or reordered before they have run.
    languageButtons.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = r.FieldPath("languages") + "[" + std::to_string(i) + "]";
        const nlohmann::json& item = list[i];
        if (!item.is_object() || !item.contains("code") || !item.contains("button"))
            r.Fail(where, "expected {code, button, selected}");
        languageButtons[i].code = item.at("code").get<std::string>();
        // A mistyped code is reported at load, with its place in the list, instead of giving a
        // button that can never carry the mark.
        if (!KTools::KTextSource::IsKnownCode(languageButtons[i].code))
            r.Fail(where + ".code", "'" + languageButtons[i].code + "' is not one of EN, RU, JP, DE, PT, KO");
        const std::string button = item.at("button").get<std::string>();
        const std::string mark = item.value("selected", "");
        // The step captures this and ctx by address, so both must outlive the deferred run; the
        // strings are copied because they end with this loop pass. An object of another type
        // leaves the reference null, and OnClick and SyncView both pass over a null one.
        ctx.Defer([this, &ctx, i, button, mark, where] {
            languageButtons[i].button = dynamic_cast<engine::ui::Button*>(ctx.Resolve(button, where, typeid(engine::ui::Button)));
            if (!mark.empty())
                languageButtons[i].selectedMark =
                    dynamic_cast<engine::GameObject*>(ctx.Resolve(mark, where, typeid(engine::GameObject)));
        });
    }
}
