/*
 * Turns elapsed game time into a bar position and a list of actions that fall due as the bar
 * passes their thresholds. BeforeShow rebuilds the list and restarts game time, AfterShow raises
 * isLoadingProgress so that Update starts counting, and BeforeHide lowers it, which stops the
 * timer and any pass through the list still under way. Update hands its progress to Advance, then
 * calls ToGame once the bar is full.
 */
#include "ui/screens/loading_ui.h"

#include "core/time_utility.h"
#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "localisation/k_text_source.h"
#include "ui/framework/ui_controller.h"

#include <algorithm>

using Common::UI::ShowHideEvent;

void LoadingUI::Escape() { UIController::Show(WindowType::MainMenu); }

void LoadingUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    if (event == ShowHideEvent::BeforeShow) {
        // The holder object is made on the first show and kept through hintsSource, so later shows
        // reuse it.
        if (!hintsSource) {
            engine::GameObject& holder = scene().CreateGameObject("Auto_TextSourceLoadingHints");
            auto& source = holder.AddComponent<KTools::KTextSource>();
            source.resource = "LoadingHints";
            source.runtimeLanguageDefinition = true;
            source.Init(false);
            hintsSource = source;
        }
        KTools::KTextSource& hints = *hintsSource;
        if (engine::ui::Text* text = hintText.Get(); text && hints.KeysTotal() > 0)
            text->SetText(hints.GetLocalText(engine::Random::Range(0, hints.KeysTotal())));
        if (engine::ui::Image* bar = barLoading.Get()) bar->fillAmount = 0.0f;
        loadingTimer = 0.0f;
        loadingDictionary.clear();
        for (int step = 0; step < 5; ++step) {
            // Step 0 falls due just past 0.1, which is 0.25 seconds in, and step 4 just past 0.5,
            // at 1.25 seconds.
            const float threshold = 0.1f * static_cast<float>(step + 1);
            loadingDictionary.emplace_back([threshold](float p) { return p > threshold; },
                                           std::function<void()>([step] {
                                               if (doLoadingStep) doLoadingStep(step);
                                           }));
        }
        // The bar moves in game time, which the result screens may have left stopped.
        TimeUtility::Play();
    } else if (event == ShowHideEvent::AfterShow) {
        isLoadingProgress = true;
    } else if (event == ShowHideEvent::BeforeHide) {
        isLoadingProgress = false;
    }
}

void LoadingUI::Update() {
    if (!isLoadingProgress) return;
    loadingTimer += engine::Time::deltaTime();
    const float progress = loadingTimer / LOADING_TIME;
    if (engine::ui::Image* bar = barLoading.Get()) bar->fillAmount = std::clamp(progress, 0.0f, 1.0f);
    Advance(progress);
    if (progress >= 1.0f) ToGame();
}

// One long frame may pass several thresholds: a jump from 0.05 to 0.35 runs steps 0, 1 and 2 in
// this one call.
void LoadingUI::Advance(float progress) {
    for (auto& [test, action] : loadingDictionary) {
        if (!isLoadingProgress) return;  // a step may leave the screen (an error, the back key)
        if (!action || !test(progress)) continue;
        // The slot is emptied before the call, so a step that leads back here cannot run itself
        // twice.
        const std::function<void()> run = *action;
        action.reset();
        run();
    }
}

void LoadingUI::ToGame() {
    for (auto& [test, action] : loadingDictionary)
        if (action) (*action)();
    UIController::Show(WindowType::PreGameplay);
}

void LoadingUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "bannerZone", bannerZone);
    ctx.Reference(r, "hintText", hintText);
    ctx.Reference(r, "barLoading", barLoading);
}
