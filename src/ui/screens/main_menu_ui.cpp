/*
 * Draws the main menu and turns its buttons into screen changes. Start wires the buttons,
 * subscribes to language, lives and sign-in changes and starts the bonus chest; after that those
 * parts refresh by callback, while Update ticks the chest and its countdown. CustomReactions does
 * the work tied to showing and hiding: it fills the fields before the show, frees the buttons
 * after it, and stores the typed name before the hide. The chest's rules live in m_chest, which
 * reports each look through onLook for this code to draw. The game mode held by StaticData decides
 * the title, whether hearts appear and whether Play needs a life.
 */
#include "ui/screens/main_menu_ui.h"

#include "audio/audio_component.h"
#include "config/config_player.h"
#include "config/config_skins.h"
#include "config/nickname.h"
#include "config/static_data.h"
#include "core/game_mode.h"
#include "core/persisted_keys.h"
#include "core/platform_specific_manager.h"
#include "core/time_utility.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "localisation/k_text_source.h"
#include "progression/daily_quest_manager.h"
#include "progression/gifts_manager.h"
#include "progression/lives.h"
#include "progression/money_manager.h"
#include "services/analytics_manager.h"
#include "services/external_links.h"
#include "services/rewarded_ads.h"
#include "services/social_controller.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/menu_pig.h"
#include "ui/screens/screen_support.h"
#include "ui/screens/whats_new_ui.h"

#include <fmt/format.h>

using Common::UI::ShowHideEvent;

namespace {

// Classic leaves the switch and shares the final return, so a value outside the listed modes gets
// the Classic title too.
const char* ModeTitleKey(GameMode mode) {
    switch (mode) {
        case GameMode::BattleRoyale: return "gamemode_br_title";
        case GameMode::TimeMode: return "gamemode_time_title";
        case GameMode::Classic: break;
    }
    return "gamemode_classic_title";
}

// An unset reference is skipped, and so is an object already in the wanted state, so refreshes can
// call this repeatedly without switching anything.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get(); o && o->activeSelf() != active) o->SetActive(active);
}

// Compares before setting, which matters for callers that run every frame, such as ShowChestTimer
// on a ready chest.
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* l = label.Get(); l && l->text() != text) l->SetText(text);
}

void Play(const engine::Ref<AudioComponent>& sound) {
    if (AudioComponent* s = sound.Get()) s->Execute();
}

}  // namespace

// Minutes are not folded into hours: 125 seconds gives "02:05" and 3600 gives "60:00". Zero or
// less gives an empty text, which blanks the label.
std::string MainMenuUI::TimerText(std::int32_t seconds) {
    if (seconds <= 0) return "";
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void MainMenuUI::Start() {
    engine::Ref<MainMenuUI> self(this);
    // The click handler carries its own reference to the menu and tests it before the call, so a
    // click that arrives once that reference is empty does nothing.
    const auto wire = [self](const engine::Ref<engine::ui::Button>& button, void (MainMenuUI::*method)()) {
        Screens::OnClick(button, [self, method] { if (self) (self.Get()->*method)(); });
    };
    wire(buttonPlay, &MainMenuUI::ButtonPlay);
    wire(buttonSelectMode, &MainMenuUI::ButtonSelectMode);
    wire(buttonShop, &MainMenuUI::ButtonShop);
    wire(buttonSettings, &MainMenuUI::ButtonSettings);
    wire(buttonShowQuests, &MainMenuUI::ButtonShowQuests);
    wire(graphicBonusChest, &MainMenuUI::ButtonBonusChest);
    wire(buttonRating, &MainMenuUI::ButtonRating);
    wire(buttonShowAch, &MainMenuUI::ButtonShowAch);
    wire(buttonSignIn, &MainMenuUI::ButtonSignIn);
    wire(buttonCrossPromo, &MainMenuUI::ButtonCrossPromo);
    wire(buttonExit, &MainMenuUI::Escape);
    // This callback and the ones below capture a bare this, so the subscriptions kept in the
    // members must end no later than the menu does. Texts set from code have to be looked up again
    // here, because they hold the words of the former language.
    m_languageChanged = KTools::KTextSource::OnLanguageChanged().Subscribe([this] {
        if (engine::ui::Text* label = selectedModeLabel.Get())
            label->SetText(Screens::LocalText(ModeTitleKey(StaticData::CurrentGameMode())));
        ShowChestTimer();
    });

    ShowLives();
    if (Lives* lives = Lives::Instance()) {
        m_livesChanged = lives->OnAvailableValueChanged.Subscribe([this] { ShowLives(); });
        m_livesTimer = lives->OnTimerValueChanged.Subscribe([this] { ShowLives(); });
    }

    // onLook is set before Start so that a look reported during Start is already drawn.
    m_chest.onLook = [this](BonusChest::Look look) { ShowChestLook(look); };
    m_chest.Start();
    ShowChestTimer();

    ISocial* social = SocialController::Social();
    if (social) m_signedIn = social->OnSignedInStatus().Subscribe([this](bool signedIn) { ShowSignIn(signedIn); });
    SocialController* controller = SocialController::Instance();
    // The current state is shown once by hand, so the two groups are right before the first status
    // event comes, or when there is no social service to send one. A missing controller counts as
    // signed out.
    ShowSignIn(controller && controller->client().IsSignedInNow());
}

void MainMenuUI::Update() {
    // The menu keeps game time stopped, so the chest has to count in unscaled time or its
    // countdown would stand still.
    m_chest.Tick(engine::Time::unscaledDeltaTime());
    ShowChestTimer();
    // Typing starts on a blank field rather than after the invitation (the field's own
    // placeholder says the same while it is empty).
    if (engine::ui::InputField* field = inputNickname.Get();
        field && field->isFocused() && field->text() == Screens::LocalText(CODE_ENTER_NAME))
        field->SetText("");
}

void MainMenuUI::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) m_chest.ApplicationPaused();
}

void MainMenuUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    switch (event) {
        case ShowHideEvent::BeforeShow: {
            // The buttons stay unusable while the menu is coming in; MakeUsableTopDown takes over
            // in AfterShow.
            Screens::SetInteractable(topDownButtons, false);
            if (engine::ui::InputField* field = inputNickname.Get()) {
                // A player who never typed a name sees the invitation, not the store's default.
                const std::string saved = PersistedKeys::Player_Nickname.IsSet() ? ConfigPlayer::SavedNickname() : "";
                field->SetText(saved.empty() ? Screens::LocalText(CODE_ENTER_NAME) : saved);
            }
            m_chest.ShowCurrentLook();
            ShowChestTimer();
            ShowMode();
            MenuPig::ShowMenuDefault();
            SetActive(groupLives, true);
            if (MoneyManager* money = MoneyManager::Instance()) money->AddCurrencyText(coinsText);
            break;
        }
        case ShowHideEvent::AfterShow:
            Screens::MakeUsableTopDown(*this, topDownButtons);
            GiftsManager::Check();
            SetActive(groupLives, true);
            ShowQuestBadge();
            break;
        // The typed name is stored here and not while typing, so every way out of the menu that
        // hides it, Play included, goes through the same check.
        case ShowHideEvent::BeforeHide: TakeNickname(); break;
        case ShowHideEvent::AfterHide: m_chest.PayOutIfOpening(); break;
        default: break;
    }
}

// The field shows the invitation while no name is saved: left showing it, the name is cleared;
// emptied, the name stays as it was.
void MainMenuUI::TakeNickname() {
    engine::ui::InputField* field = inputNickname.Get();
    if (!field) return;
    const std::string& text = field->text();
    if (text == Screens::LocalText(CODE_ENTER_NAME)) {
        // With an empty saved name the next BeforeShow puts the invitation back into the field.
        ConfigPlayer::SetSavedNickname("");
        return;
    }
    // A name of blanks or invisible characters is no name: it changes nothing either.
    if (!text.empty() && !Nickname::Sanitize(text).empty()) ConfigPlayer::SetSavedNickname(text);
}

// Starts by hiding the refill timer and shrinking every heart to nothing, whatever the mode, so
// that a change away from Classic leaves neither on screen. The title is set for each mode; only
// Classic goes on to bring the timer and hearts back.
void MainMenuUI::ShowMode() {
    if (engine::ui::Text* timer = timerText.Get()) timer->gameObject().SetActive(false);
    for (const auto& heart : heartImages)
        if (engine::ui::Image* image = heart.Get()) {
            image->gameObject().SetActive(false);
            image->transform().SetLocalScale(engine::Vector3(0.0f, 0.0f, 1.0f));
        }
    const GameMode mode = StaticData::CurrentGameMode();
    SetText(selectedModeLabel, Screens::LocalText(ModeTitleKey(mode)));
    if (mode != GameMode::Classic) return;
    if (engine::ui::Text* timer = timerText.Get()) timer->gameObject().SetActive(true);

    // The hearts grow in one after the other, the first slowest; a hidden menu can miss the
    // end of the growth, so after 3 seconds every heart is simply full.
    std::vector<engine::Ref<engine::ui::Image>> hearts = heartImages;
    // The sequence's callbacks work on copies of the heart list and the time unit, so they need
    // nothing from the menu itself when they run later.
    const float unit = timeDisplayHeart;
    engine::Sequence sequence = engine::Sequence::Create(scene());
    sequence.InsertCallback(0.0f, [hearts, unit] {
        const auto n = static_cast<float>(hearts.size());
        for (std::size_t i = 0; i < hearts.size(); ++i) {
            engine::ui::Image* image = hearts[i].Get();
            if (!image) continue;
            image->gameObject().SetActive(true);
            // A growth left from an earlier show is ended first; otherwise two tweens would write
            // the same scale.
            engine::Tweens::Kill(engine::TweenId(image->transform()));
            // All hearts start together and differ in duration. With three hearts and a unit of
            // 0.2 they take 0.6, 0.4 and 0.2 seconds, so the last heart is full first and the
            // first one last.
            engine::tween::DOScale(image->transform(), engine::Vector3(1.0f), unit * (n - static_cast<float>(i)))
                .SetEase(engine::Ease::OutBack)
                .SetUpdate(true);
        }
    });
    sequence.InsertCallback(3.0f, [hearts] {
        for (const auto& heart : hearts)
            if (engine::ui::Image* image = heart.Get(); image && image->transform().localScale().x < 1.0f)
                image->transform().SetLocalScale(engine::Vector3(1.0f));
    });
    sequence.SetUpdate(true).SetTarget(engine::Ref<engine::Object>(groupLives.Get()));
}

// Runs at Start and on each change of the lives or of the refill timer. With 2 lives available,
// images 0 and 1 get the heartAvailable sprite and the others up to MAX_LIVES get
// heartNotAvailable. Without a Lives instance all hearts count as full and the timer text is
// empty.
void MainMenuUI::ShowLives() {
    Lives* lives = Lives::Instance();
    const std::int32_t available = lives ? lives->Available() : Lives::MAX_LIVES;
    for (std::size_t i = 0; i < heartImages.size() && i < static_cast<std::size_t>(Lives::MAX_LIVES); ++i)
        if (engine::ui::Image* heart = heartImages[i].Get())
            heart->SetSprite(engine::ui::SpriteLibrary::Find(
                static_cast<std::int32_t>(i) < available ? heartAvailable : heartNotAvailable));
    SetText(timerText, TimerText(lives ? lives->TimerSec() : 0));
}

// Counts quests that are complete but not yet claimed. The badge is hidden at zero, which is also
// the count when there is no quest manager.
void MainMenuUI::ShowQuestBadge() {
    DailyQuestManager* quests = DailyQuestManager::Instance();
    const std::int32_t waiting = quests ? quests->CompleteNonClaimedQuestCount() : 0;
    SetActive(completedQuestObject, waiting > 0);
    SetText(completedQuestLabel, std::to_string(waiting));
}

// The state is reported every frame while polled; the groups change only with it.
void MainMenuUI::ShowSignIn(bool signedIn) {
    if (m_shownSignIn == signedIn) return;
    m_shownSignIn = signedIn;
    SetActive(groupRating, signedIn);
    // On iOS a signed-out player sees neither group, since the sign-in group is kept off there.
    SetActive(groupSignIn, !signedIn && PlatformSpecificManager::CurrentPlatform() != PlatformSpecificManager::Platform::Ios);
}

void MainMenuUI::ShowChestTimer() {
    const std::int32_t timer = m_chest.TimerSec();
    // A running countdown is redrawn only when its second changes. Zero always passes, so a ready
    // chest has its words looked up on each call and follows a change of language; SetText then
    // drops the repeats.
    if (timer == m_shownChestTimer && timer != 0) return;
    m_shownChestTimer = timer;
    SetText(chestTimerText, timer > 0 ? TimerText(timer) : Screens::LocalText("menu_chest_ready"));
}

// The chest has no animator: each look is a small tween of its drawing, the lid and the glow.
void MainMenuUI::ShowChestLook(BonusChest::Look look) {
    // Every look starts from the same rest pose: running tweens are killed, then scale, rotation
    // and lid height are put back, and only then does the new look begin. The order matters
    // because Idle and Attention loop without end and would go on writing over the pose. Without
    // chestArt nothing below runs, sounds and the button's state included.
    engine::ui::RectTransform* art = chestArt.Get();
    if (!art) return;
    engine::Transform& t = art->transform();
    engine::Tweens::Kill(engine::TweenId(t));
    engine::ui::RectTransform* lid = chestLid.Get();
    if (lid) engine::Tweens::Kill(engine::TweenId(lid->transform()));
    // The first look finds the lid where the layout put it: that is where it closes.
    if (lid && !m_lidRestY) m_lidRestY = lid->anchoredPosition.y;
    engine::ui::Image* glow = chestGlow.Get();
    if (glow) engine::Tweens::Kill(engine::TweenId(glow->transform()));
    t.SetLocalScale(engine::Vector3(1.0f));
    t.SetLocalRotation(engine::kIdentityRotation);
    if (lid) {
        lid->transform().SetLocalRotation(engine::kIdentityRotation);
        lid->anchoredPosition.y = *m_lidRestY;
    }
    if (glow) {
        // The glow belongs to Attention and Open alone; for Idle and Locked it is switched off
        // here.
        glow->gameObject().SetActive(look == BonusChest::Look::Attention || look == BonusChest::Look::Open);
        glow->transform().SetLocalScale(engine::Vector3(1.0f));
    }
    // Only an opening chest refuses taps; a locked one shakes.
    if (engine::ui::Button* button = graphicBonusChest.Get()) button->interactable = m_chest.IsTouchable();
    switch (look) {
        // One way takes 1.2 seconds and Yoyo brings it back, so a full breath lasts 2.4 seconds.
        case BonusChest::Look::Idle:
            // A slow breath: the closed chest waits.
            engine::tween::DOScale(t, engine::Vector3(1.04f, 0.97f, 1.0f), 1.2f)
                .SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
            break;
        case BonusChest::Look::Locked:
            engine::tween::DOPunchRotation(t, engine::Vector3(0.0f, 0.0f, 14.0f), 0.5f, 12, 0.6f).SetUpdate(true);
            Play(soundChestLocked);
            break;
        case BonusChest::Look::Attention:
            engine::tween::DOScale(t, engine::Vector3(1.12f), 0.45f)
                .SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
            // The glow behind it breathes faster still: this one can be opened.
            if (glow) {
                // The glow swings between 0.85 and 1.1, so it needs this starting scale in place
                // of the 1 set above. Its full swing takes 0.6 seconds against 0.9 for the chest.
                glow->transform().SetLocalScale(engine::Vector3(0.85f, 0.85f, 1.0f));
                engine::tween::DOScale(glow->transform(), engine::Vector3(1.1f, 1.1f, 1.0f), 0.3f)
                    .SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
            }
            break;
        case BonusChest::Look::Open:
            engine::tween::DOPunchScale(t, engine::Vector3(0.3f, 0.3f, 0.0f), 0.6f, 8, 0.8f).SetUpdate(true);
            if (lid) {
                // The lid's height is moved through a getter and a setter, both of which test the
                // reference because the lid may be gone before the tween ends. SetTarget names the
                // lid's transform so that the Kill at the top of this method, which looks tweens
                // up by that transform, finds this one too. A lid resting at 10 ends at 50.
                engine::Ref<engine::ui::RectTransform> lidRef(lid);
                engine::Tween::To([lidRef] { return lidRef ? lidRef->anchoredPosition.y : 0.0f; },
                                  [lidRef](float y) { if (lidRef) lidRef->anchoredPosition.y = y; },
                                  *m_lidRestY + 40.0f, 0.3f)
                    .SetEase(engine::Ease::OutBack)
                    .SetTarget(engine::Ref<engine::Object>(&lid->transform()))
                    .SetUpdate(true);
                // Nothing here closes the lid again: it stays raised and tilted until the next
                // look restores the rest pose.
                engine::tween::DOLocalRotate(lid->transform(), engine::Vector3(0.0f, 0.0f, 18.0f), 0.3f)
                    .SetEase(engine::Ease::OutBack).SetUpdate(true);
            }
            Play(soundChestOpened);
            break;
    }
}

// A press draws nothing itself; a change of look comes back through onLook to ShowChestLook.
void MainMenuUI::ButtonBonusChest() { m_chest.Press(); }

void MainMenuUI::ButtonPlay() {
    // The loading bar runs in game time, which the menu keeps stopped.
    TimeUtility::Play();
    const GameMode mode = StaticData::CurrentGameMode();
    // Lives count in Classic alone; the other modes start at once, and so does Classic when there
    // is no Lives instance. With none left the player gets the offer instead, and no start is
    // logged. This is only a check: no life is taken here.
    if (mode == GameMode::Classic) {
        Lives* lives = Lives::Instance();
        if (lives && lives->Available() <= 0) {
            OfferExtraLife();
            return;
        }
    }
    AnalyticsManager::Log(AnalyticsStartEvent(mode));
    UIController::Show(WindowType::MainLevelLoading);
}

// The reward callback asks for Lives afresh, because it runs after the dialog and the instance may
// be gone by then. It only moves the refill timer on and does not start a match, so the player has
// to press Play again. Changes it makes to the lives reach the hearts through the subscriptions
// made in Start.
void MainMenuUI::OfferExtraLife() {
    RewardedAds::ShowDialog(RewardedAds::AdsCase::ExtraLife, [] {
        if (Lives* lives = Lives::Instance()) lives->FastForwardTimer();
    }, "ads_dialog_extra_life");
}

void MainMenuUI::ButtonSelectMode() { UIController::Show(WindowType::MainLevelSelect); }

void MainMenuUI::ButtonShop() {
    // The shop is a window of its own; a build without it keeps the button harmless.
    if (UIController::IsRegistered(WindowType::MainAvatarSelect)) UIController::Show(WindowType::MainAvatarSelect);
}

void MainMenuUI::ButtonSettings() { UIController::Show(WindowType::MainSettings); }

void MainMenuUI::ButtonShowQuests() { UIController::Show(WindowType::DailyQuests); }

void MainMenuUI::ButtonRating() {
    // Without a social service the button does nothing, as with the achievement and sign-in
    // buttons below.
    if (ISocial* social = SocialController::Social()) social->ShowLeaderboardsUI();
}

void MainMenuUI::ButtonShowAch() {
    if (ISocial* social = SocialController::Social()) social->ShowAchievementUI();
}

void MainMenuUI::ButtonSignIn() {
    if (ISocial* social = SocialController::Social()) social->SignIn();
}

void MainMenuUI::ButtonCrossPromo() { ExternalLinksManager::Instance().Crosspromo(); }

// Opens at most one popup for each call, and the skin offer goes before the news.
void MainMenuUI::CheckPopups() {
    if (StaticData::needShowSkinPopup && UIController::IsRegistered(WindowType::SkinUnlockForAds)) {
        const auto skins = StaticData::Skins();
        // An index of -1 stands for no skin to offer, and 0 is a valid skin, hence the test for 0
        // or more below.
        const std::int32_t offered = skins ? skins->GetFirstAvailableSkinIndex(ConfigSkins::LockType::Ads) : -1;
        if (offered >= 0) {
            // The flag is cleared only once a skin has been found, so a call that finds none
            // leaves the offer due for a later one. The pig is set to the offered skin before the
            // window opens.
            StaticData::needShowSkinPopup = false;
            MenuPig::Show(MenuPig::CurrentLevelIndex(), offered, Renderings::State::Walk);
            UIController::Show(WindowType::SkinUnlockForAds);
            return;
        }
    }
    WhatsNewUI::ShowIfDue();
}

// Start wires the exit button to this method as well, so both ways of leaving ask through the same
// window.
void MainMenuUI::Escape() {
    ReconnectToEscape();
    UIController::Show(WindowType::Exit);
}

// Both zones take the same height, so the overlay keeps in line with the menu below it.
void MainMenuUI::FitBannerByUnits(float height) {
    FitZone(bannerZone.Get(), height);
    FitZone(overlayBannerZone.Get(), height);
}

// The quoted names are keys in the layout data, so renaming one here means renaming it there too.
void MainMenuUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "bannerZone", bannerZone);
    ctx.Reference(r, "overlayBannerZone", overlayBannerZone);
    Screens::ReadButtons(r, ctx, "topDownButtons", topDownButtons);
    ctx.Reference(r, "groupLives", groupLives);
    ctx.Reference(r, "timerText", timerText);
    ctx.ReferenceList(r, "heartImages", heartImages);
    r.Field("heartAvailable", heartAvailable);
    r.Field("heartNotAvailable", heartNotAvailable);
    r.Field("timeDisplayHeart", timeDisplayHeart, 0.0f, 10.0f);
    ctx.Reference(r, "inputNickname", inputNickname);
    ctx.Reference(r, "selectedModeLabel", selectedModeLabel);
    ctx.Reference(r, "completedQuestLabel", completedQuestLabel);
    ctx.Reference(r, "completedQuestObject", completedQuestObject);
    ctx.Reference(r, "coinsText", coinsText);
    ctx.Reference(r, "graphicBonusChest", graphicBonusChest);
    ctx.Reference(r, "chestArt", chestArt);
    ctx.Reference(r, "chestLid", chestLid);
    ctx.Reference(r, "chestGlow", chestGlow);
    ctx.Reference(r, "chestTimerText", chestTimerText);
    ctx.Reference(r, "soundChestLocked", soundChestLocked);
    ctx.Reference(r, "soundChestOpened", soundChestOpened);
    ctx.Reference(r, "groupRating", groupRating);
    ctx.Reference(r, "groupSignIn", groupSignIn);
    ctx.Reference(r, "buttonPlay", buttonPlay);
    ctx.Reference(r, "buttonSelectMode", buttonSelectMode);
    ctx.Reference(r, "buttonShop", buttonShop);
    ctx.Reference(r, "buttonSettings", buttonSettings);
    ctx.Reference(r, "buttonShowQuests", buttonShowQuests);
    ctx.Reference(r, "buttonRating", buttonRating);
    ctx.Reference(r, "buttonShowAch", buttonShowAch);
    ctx.Reference(r, "buttonSignIn", buttonSignIn);
    ctx.Reference(r, "buttonCrossPromo", buttonCrossPromo);
    ctx.Reference(r, "buttonExit", buttonExit);
}
