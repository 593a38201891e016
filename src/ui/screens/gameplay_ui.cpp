/*
 * Runs the screen shown during a match. Start subscribes to lives, battle royale, enemy count,
 * clock and application pause, and these events update the labels or end the match.
 * CustomReactions prepares the view for the current mode and sets isCurrentWindow, which gates the
 * work done per frame. Update shows bite notices and reads the space bar, while LateUpdate
 * recomputes progress and ranking from the live masses. When the clock ends, CheckResult records
 * the standings and picks the winner. ComputeRanking, PlayerWinsOnTime and the two time formatters
 * work on their arguments alone.
 */
#include "ui/screens/gameplay_ui.h"

#include "config/nickname.h"
#include "audio/audio_component.h"
#include "bots/bot_food.h"
#include "bots/bot_nickname.h"
#include "bots/bot_stats.h"
#include "config/config_battle_royale.h"
#include "config/config_levels.h"
#include "config/config_player.h"
#include "config/config_sounds.h"
#include "config/static_data.h"
#include "core/persisted_keys.h"
#include "core/application_pause_manager.h"
#include "core/game_mode.h"
#include "engine/assets/prefab.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "match/food_spawner.h"
#include "match/player_cloner.h"
#include "match/player_food.h"
#include "match/player_systems.h"
#include "modes/time_mode_manager.h"
#include "movement/arrow_hints.h"
#include "movement/player_movement.h"
#include "progression/lives.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/screen_support.h"
#include "ui/screens/time_mode_result_ui.h"
#include "world/world_twister.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using Common::UI::ShowHideEvent;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get(); o && o->activeSelf() != active) o->SetActive(active);
}

// Skips the write when the text is unchanged, which matters because the ranking calls this every
// frame.
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* l = label.Get(); l && l->text() != text) l->SetText(text);
}

// One ranking line: mass 120, inter " kg - " and name "Bob" give "120 kg - Bob".
std::string Row(std::int32_t mass, const std::string& inter, const std::string& name) {
    return fmt::format("{}{}{}", mass, inter, name);
}

}  // namespace

// ---- pure pieces ---------------------------------------------------------------------------

GameplayUI::Ranking GameplayUI::ComputeRanking(const RankingEntry& player, const std::vector<RankingEntry>& bots,
                                               const std::string& ratingInter) {
    // One pass finds the two heaviest bots and counts those heavier than the player. first and
    // second point into bots, so the rows are built as strings before returning.
    Ranking ranking;
    const RankingEntry* first = nullptr;
    const RankingEntry* second = nullptr;
    for (const RankingEntry& bot : bots) {
        // Strictly heavier: a bot with the player's mass does not push the player down.
        if (bot.mass > player.mass) ++ranking.rank;
        // Bots that cannot reach the top two are skipped. For masses 30, 80, 50: 30 becomes first,
        // 80 takes its place and moves 30 to second, then 50 replaces 30.
        if (second && bot.mass <= second->mass) continue;
        if (!first || bot.mass > first->mass) {
            second = first;
            first = &bot;
        } else {
            second = &bot;
        }
    }
    const std::string me = Row(player.mass, ratingInter, player.name);
    const std::string a = first ? Row(first->mass, ratingInter, first->name) : std::string();
    const std::string b = second ? Row(second->mass, ratingInter, second->name) : std::string();
    // The best bots follow the player. With fewer than two bots, the rows without an entry are
    // hidden.
    if (ranking.rank == 1) {
        ranking.rows[0] = me, ranking.rows[1] = a, ranking.rows[2] = b;
        ranking.showRow2 = first != nullptr;
        ranking.showRow3 = second != nullptr;
    } else if (ranking.rank == 2) {
        // Being second means one bot is heavier, so first is set here. A player of 50 against bots
        // of 80 and 30 gives the order 80, 50, 30.
        ranking.rows[0] = a, ranking.rows[1] = me, ranking.rows[2] = b;
        ranking.showRow2 = true;
        ranking.showRow3 = second != nullptr;
    } else {
        // From third place down at least two bots are heavier, so both pointers are set. The
        // player always takes the last row, even when ranked tenth.
        ranking.rows[0] = a, ranking.rows[1] = b, ranking.rows[2] = me;
        ranking.showRow2 = ranking.showRow3 = true;
    }
    return ranking;
}

std::string GameplayUI::LivesTimerText(std::int32_t seconds) {
    // With no countdown running the label is blank instead of showing "00:00". 75 seconds give
    // "01:15".
    if (seconds <= 0) return "";
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string GameplayUI::ClockText(float seconds) {
    // Rounds up, so "00:00" appears only once the time has run out: 0.2 s still reads "00:01" and
    // 59.2 s reads "01:00". Negative values are held at zero.
    const int whole = std::max(0, static_cast<int>(std::ceil(seconds)));
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

// ---- life of the screen --------------------------------------------------------------------

void GameplayUI::Start() {
    if (engine::ui::Canvas* canvas = ParentCanvas()) {
        const engine::Rect pixels = canvas->pixelRect();
        const engine::Vector2 size = canvas->size();
        // Canvas units per screen pixel, for turning finger movement into canvas distance. A
        // canvas 1920 units wide on 960 pixels gives 2. An empty pixel area would mean a division
        // by zero, so the old factor is kept.
        if (pixels.width > 0.0f && pixels.height > 0.0f)
            PlayerMovement::PixelTranslateVector = {size.x / pixels.width, size.y / pixels.height};
    }
    // Drawn once by hand, since the subscriptions below report only later changes.
    ShowLives();
    if (Lives* lives = Lives::Instance()) {
        m_subscriptions += lives->OnAvailableValueChanged.Subscribe([this] { ShowLives(); });
        m_subscriptions += lives->OnTimerValueChanged.Subscribe([this] { ShowLives(); });
    }
    if (auto royale = StaticData::BattleRoyale()) {
        // The kill count is reset by the new-game notice and not by showing the screen, so it
        // survives a hide and a return within one match.
        m_subscriptions += royale->NoticeNewGame.Subscribe([this] { SetBattleRoyaleKills(0); });
        m_subscriptions += royale->NoticePlayerKill.Subscribe([this] { SetBattleRoyaleKills(m_battleRoyaleKills + 1); });
    }
    if (FoodSpawner* spawner = FoodSpawner::Instance())
        m_subscriptions += spawner->NoticeEnemiesAmount.Subscribe([this](int enemies) {
            // The count is reported whatever the mode, but only battle royale uses it for its
            // label, its reward and its ending.
            if (StaticData::CurrentGameMode() != GameMode::BattleRoyale) return;
            SetText(textBattleRoyalePlayers, fmt::format("{}: {}", Screens::LocalText("battleroyale_players"), enemies + 1));
            // Grows by one for each bot that drops out: with 20 bots and 5 still alive it is 16,
            // and with none left it is 21.
            if (auto royale = StaticData::BattleRoyale()) royale->SetEarnedReward(royale->BotsAmount() - enemies + 1);
            // No enemy left means the player is the last one standing and wins at once.
            if (enemies == 0)
                if (PlayerFood* pig = PlayerSystems::Food()) pig->BecomeBattleRoyaleWinner(true);
        });
    if (TimeModeManager* clock = TimeModeManager::Instance()) {
        m_subscriptions += clock->OnTimerChanged.Subscribe([this](float seconds) { SetTimer(seconds); });
        m_subscriptions += clock->OnTimerEnd.Subscribe([this] { CheckResult(); });
    }
    if (ApplicationPauseManager* pause = ApplicationPauseManager::Instance())
        m_subscriptions += pause->OnPause.Subscribe([this] {
            // The pause popup opens only in a Classic match that is on screen, not on top of the
            // resurrection offer and not before the tutorial has been shown.
            if (isCurrentWindow && StaticData::CurrentGameMode() == GameMode::Classic &&
                !UIController::TestNowShown(WindowType::Resurrection) && UIController::HasShownTutorial())
                UIController::Show(WindowType::Pause);
        });
    engine::Ref<GameplayUI> self(this);
    Screens::OnClick(buttonPause, [self] { if (self) self->ButtonPause(); });
    Screens::OnClick(buttonClone, [self] { if (self) self->ButtonClone(); });
    // The presets serve only as templates that ShowBiteNotice copies from, so they stay hidden
    // themselves.
    for (const auto& preset : {textNotificationPresetNormal, textNotificationPresetMega})
        if (preset) preset->gameObject().SetActive(false);
}

void GameplayUI::ShowLives() {
    Lives* lives = Lives::Instance();
    SetActive(groupLives, true);
    // Without a Lives object all hearts are shown as full.
    const std::int32_t available = lives ? lives->Available() : Lives::MAX_LIVES;
    // Hearts fill from the front: with 3 lives, images 0 to 2 get the available sprite and the
    // others the empty one. The order of heartImages in the template is therefore the order on
    // screen.
    for (std::size_t i = 0; i < heartImages.size() && i < 5; ++i)
        if (engine::ui::Image* heart = heartImages[i].Get())
            heart->SetSprite(engine::ui::SpriteLibrary::Find(static_cast<std::int32_t>(i) < available ? heartAvailable
                                                                                                     : heartNotAvailable));
    SetText(timerText, LivesTimerText(lives ? lives->TimerSec() : 0));
}

void GameplayUI::SetBattleRoyaleKills(std::int32_t kills) {
    m_battleRoyaleKills = kills;
    SetText(textBattleRoyaleKills, fmt::format("{}: {}", Screens::LocalText("battleroyale_kills"), kills));
}

void GameplayUI::PlayLevelMusic() {
    AudioComponent* music = levelMusicComponent.Get();
    if (!music) return;
    FoodSpawner* spawner = FoodSpawner::Instance();
    // The clip has to be in place before Execute. Without a sound configuration the component
    // keeps the clip it already has.
    if (const auto sounds = StaticData::SoundConfig())
        music->clip = sounds->GetMapSound(spawner ? spawner->CurrentBiom() : Biom::Undefined);
    music->Execute();
}

void GameplayUI::ButtonPause() { UIController::Show(WindowType::Pause); }

void GameplayUI::ButtonClone() {
    if (PlayerCloner* cloner = PlayerSystems::Cloner()) cloner->MakeNewClone();
}

// Press and release only switch control of the pig on and off. BeforeHide also switches it off,
// because the release may not arrive once the screen is gone.
void GameplayUI::OnPointerDown(engine::ui::PointerEventData&) {
    if (PlayerMovement* movement = PlayerMovement::Find(false)) movement->SetIsControlled(true);
}

void GameplayUI::OnPointerUp(engine::ui::PointerEventData&) {
    if (PlayerMovement* movement = PlayerMovement::Find(false)) movement->SetIsControlled(false);
}

void GameplayUI::Escape() {
    ReconnectToEscape();
    // Before the tutorial has been shown, the back key goes to the menu without the leave
    // question. The flag is set first, so it is already there when the menu is requested.
    if (!UIController::HasShownTutorial()) {
        StaticData::needShowSkinPopup = true;
        UIController::Show(WindowType::MainMenu);
    } else {
        UIController::Show(WindowType::Exit);
    }
}

void GameplayUI::SetTimer(float seconds) { SetText(_timer, ClockText(seconds)); }

// Any bot at or above the player's mass decides against the player. With no bots at all the player
// wins.
bool GameplayUI::PlayerWinsOnTime(std::int32_t playerMass, const std::vector<std::int32_t>& botMasses) {
    // Bots rank before the player on equal masses, so a tie is a bot's win.
    for (const std::int32_t bot : botMasses)
        if (bot >= playerMass) return false;
    return true;
}

void GameplayUI::CheckResult() {
    // Marks the match as finished before anything else is worked out; AfterShow clears it for the
    // next one.
    StaticData::isLevelCompleted = true;
    PlayerFood* pig = PlayerSystems::Food();
    std::vector<std::int32_t> bots;
    std::vector<TimeModeResultUI::Standing>& standings = TimeModeResultUI::lastStandings;
    // The list is static and outlives the match, so the previous match's entries have to go first.
    standings.clear();
    if (BotStats* stats = BotStats::Instance())
        for (const auto& ref : stats->foods)
            if (const BotFood* bot = ref.Get()) {
                // The two lists have different uses: bare masses decide the winner here, while the
                // named standings are for the result screen. Bots that no longer exist are in
                // neither.
                bots.push_back(bot->mass);
                standings.push_back({bot->GetConsumerName(), bot->mass, true});
            }
    // The result screen ranks the player with its clone's mass; the match is gone by then.
    if (pig) {
        const PlayerFood* clone = PlayerSystems::CloneFood();
        // Adds the player to the standings only while the pig exists. A missing pig also counts as
        // a loss below.
        standings.push_back({pig->GetConsumerName(), pig->mass + (clone ? clone->mass : 0), false});
    }
    // The clone's mass does not count for who won; the result screen adds it to the ranking.
    if (!pig || !PlayerWinsOnTime(pig->mass, bots))
        UIController::Show(WindowType::EndTimeMode);
    else
        pig->ScaleWin();
}

// Sets every mode-dependent group on each call, so nothing from the mode played before stays
// visible.
void GameplayUI::SetModeGroups() {
    const GameMode mode = StaticData::CurrentGameMode();
    const bool classic = mode == GameMode::Classic;
    SetActive(groupProgress, classic);
    SetActive(topPanelGroup, classic);
    SetActive(battleRoyaleGroup, mode == GameMode::BattleRoyale);
    SetActive(_timeModeGroup, mode == GameMode::TimeMode);
    SetActive(groupLives, mode != GameMode::TimeMode);
    // Classic keeps the ranking at 0. The offset, despite its name, applies to time mode as well
    // as battle royale.
    if (engine::ui::RectTransform* rating = groupRatingRt.Get())
        rating->anchoredPosition.y = classic ? 0.0f : groupRatingBattleRoyaleOffset;
}

void GameplayUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    const GameMode mode = StaticData::CurrentGameMode();
    switch (event) {
        case ShowHideEvent::BeforeShow: {
            // From here on Update and LateUpdate do their work, so the name and separator used by
            // the ranking rows are set in this same step.
            isCurrentWindow = true;
            // A player who never typed a name is called by the default of their own language.
            const std::string saved = PersistedKeys::Player_Nickname.IsSet() ? ConfigPlayer::SavedNickname() : "";
            // The rows are rich text: a typed "<color=red>" must show as typed.
            playerName = saved.empty() ? Screens::LocalText("gameplay_default_nick") : Nickname::ForLabel(saved);
            SetText(playerNick, playerName);
            if (engine::ui::Text* nick = playerNick.Get()) nick->color = engine::Color::White();
            ratingInter = fmt::format(" {} - ", Screens::LocalText("gameplay_rating_inter"));
            PlayLevelMusic();
            SetModeGroups();
            // Clears the reward of an earlier match; the enemy count notice sets it again as bots
            // drop out.
            if (auto royale = StaticData::BattleRoyale()) royale->SetEarnedReward(0);
            if (mode == GameMode::BattleRoyale) {
                const int bots = FoodSpawner::Instance() ? FoodSpawner::Instance()->TotalBotFoods() : 0;
                SetText(textBattleRoyalePlayers, fmt::format("{}: {}", Screens::LocalText("battleroyale_players"), bots + 1));
                // Writes the kept count again so that the label is filled even before the first
                // kill.
                SetBattleRoyaleKills(m_battleRoyaleKills);
            }
            break;
        }
        case ShowHideEvent::AfterShow:
            // The arrows appear only once the screen is fully shown, and not in time mode.
            if (ArrowHints* hints = ArrowHints::Instance()) hints->IsOnDisplay = mode != GameMode::TimeMode;
            StaticData::isLevelCompleted = false;
            WorldTwister::Activate(true);
            if (mode == GameMode::TimeMode)
                if (TimeModeManager* clock = TimeModeManager::Instance()) {
                    // The clock starts only when the screen is fully visible, so the transition
                    // costs no playing time. The label is written right away and does not wait for
                    // the first tick.
                    clock->Init();
                    SetTimer(clock->timer);
                }
            break;
        case ShowHideEvent::BeforeHide:
            if (ArrowHints* hints = ArrowHints::Instance()) hints->IsOnDisplay = false;
            WorldTwister::Activate(false);
            // Stops the per-frame work before the match objects it reads can go away.
            isCurrentWindow = false;
            // A finger held when the screen goes lets go of the pig.
            if (PlayerMovement* movement = PlayerMovement::Find(false); movement && movement->IsControlled())
                movement->SetIsControlled(false);
            break;
        case ShowHideEvent::AfterHide:
            // The counterpart of Init in AfterShow: leaving the screen ends the time mode's clock,
            // however the screen was left.
            if (mode == GameMode::TimeMode)
                if (TimeModeManager* clock = TimeModeManager::Instance()) clock->CancelMode();
            break;
        default: break;
    }
}

void GameplayUI::Update() {
    if (!isCurrentWindow) return;
    ShowBiteNotice();
    // Desktop players split off a clone with the space bar as with the button.
    if (engine::Input::GetKeyDown(engine::KeyCode::Space) && UIController::TestNowShownScreen(WindowType::Gameplay) &&
        !UIController::TestNowShownPopup(WindowType::Pause))
        ButtonClone();
}

void GameplayUI::ShowBiteNotice() {
    PlayerFood* pig = PlayerSystems::Food();
    // Nothing to show until the pig has eaten something since the last notice.
    if (!pig || !pig->lastConsumedFood) return;
    // Copied before the reset, which discards the original. The reset makes each recorded bite
    // appear once and not on every frame.
    const PlayerFood::ConsumeInfo info = *pig->lastConsumedFood;
    pig->lastConsumedFood.reset();
    // An eaten bot gets the larger preset and always shows its nutrition. Other food shows its
    // helper message if it has one, otherwise the number, such as "+5".
    engine::ui::Text* preset = (info.isBot ? textNotificationPresetMega : textNotificationPresetNormal).Get();
    if (!preset) return;
    const std::string text = info.isBot || info.helperMessage.empty() ? fmt::format("+{}", info.nutrition)
                                                                      : Screens::LocalText(info.helperMessage);
    preset->SetText(text);
    // A copy of the template: a label of the same look under the same parent.
    engine::GameObject& copy = scene().CreateGameObject("BiteNotice", preset->transform().parent());
    auto* rect = &copy.AddComponent<engine::ui::RectTransform>();
    // The copied anchors, pivot and size put the label where the template sits; only the random
    // start offset below moves it away.
    if (const auto* presetRect = preset->gameObject().GetComponent<engine::ui::RectTransform>()) {
        rect->anchorMin = presetRect->anchorMin;
        rect->anchorMax = presetRect->anchorMax;
        rect->pivot = presetRect->pivot;
        rect->sizeDelta = presetRect->sizeDelta;
    }
    auto* label = &copy.AddComponent<engine::ui::Text>();
    label->fontSize = preset->fontSize;
    label->bold = preset->bold;
    label->color = preset->color;
    label->horizontal = preset->horizontal;
    label->vertical = preset->vertical;
    // Keeps the notice on one line whatever the width of the copied rectangle.
    label->wordWrap = false;
    // The notice lies over the playing area and must not catch the touches that steer the pig.
    label->raycastTarget = false;
    label->SetText(text);
    // A small random scatter, up to 40 units sideways and 10 up or down, so that bites in quick
    // succession do not cover each other.
    const engine::Vector2 start{engine::Random::Range(-40.0f, 40.0f), engine::Random::Range(-10.0f, 10.0f)};
    rect->anchoredPosition = start;
    // The tweens run on after this method returns, so they hold Refs and test them on each step
    // instead of keeping raw pointers.
    engine::Ref<engine::ui::RectTransform> r(rect);
    engine::Ref<engine::ui::Text> l(label);
    engine::Ref<engine::GameObject> object(copy);
    // All parts end together at 0.75 s: the label grows to 1.5 and rises 100 units from the start,
    // and the fade begins at 0.5 s and lasts 0.25 s. A start height of -10 ends at 90.
    engine::Sequence notice = engine::Sequence::Create(scene());
    notice.Insert(0.0f, engine::tween::DOScale(copy.transform(), 1.5f, 0.75f));
    notice.Insert(0.0f, engine::Tween::To([r] { return r ? r->anchoredPosition.y : 0.0f; },
                                          [r](float y) {
                                              if (r) r->anchoredPosition.y = y;
                                          },
                                          start.y + 100.0f, 0.75f)
                            .SetTarget(engine::Ref<engine::Object>(rect)));
    notice.Insert(0.5f, engine::Tween::To([l] { return l ? l->color.a : 0.0f; },
                                          [l](float a) {
                                              if (l) l->color.a = a;
                                          },
                                          0.0f, 0.25f)
                            .SetTarget(engine::Ref<engine::Object>(label)));
    notice.SetUpdate(true).SetTarget(engine::Ref<engine::Object>(&copy)).OnComplete([object] {
        // Each bite creates its own object, so it has to be removed when the animation ends, or
        // the labels would pile up in the scene.
        if (engine::GameObject* o = object.Get()) o->scene().Destroy(*o);
    });
}

void GameplayUI::LateUpdate() {
    if (isCurrentWindow) UpdateRankingAndProgress();
}

void GameplayUI::UpdateRankingAndProgress() {
    PlayerFood* pig = PlayerSystems::Food();
    if (!pig) return;
    const PlayerFood* clone = PlayerSystems::CloneFood();
    // Progress and ranking treat the pig and its clone as one player, so splitting does not cost a
    // place.
    const std::int32_t mass = pig->mass + (clone ? clone->mass : 0);
    const std::int32_t extra = pig->ExtraMass() + (clone ? clone->ExtraMass() : 0);
    const GameMode mode = StaticData::CurrentGameMode();
    if (mode != GameMode::TimeMode) {
        float progress = 0.0f;
        if (auto levels = StaticData::Levels()) {
            // The mass to be gained in this level. With a limit of 500 and an initial mass of 100
            // the span is 400, so 100 extra mass fills a quarter of the bar.
            const float span = static_cast<float>(levels->CurrentInfo().limitMass - PlayerFood::InitialMass());
            // A span of zero or less cannot be divided by and counts as a full bar. Without level
            // data the progress stays at 0.
            progress = span > 0.0f ? std::clamp(static_cast<float>(extra) / span, 0.0f, 1.0f) : 1.0f;
        }
        if (engine::ui::Image* bar = imageProgress.Get()) bar->fillAmount = progress;
        // The cast cuts off decimals, so 99.9 reads "99%" and "100%" means the bar is really full.
        SetText(textProgress, fmt::format("{}%", static_cast<int>(progress * 100.0f)));
    }
    // Rebuilt on each call because masses change constantly and bots disappear; references to bots
    // that are gone are skipped.
    std::vector<RankingEntry> bots;
    if (BotStats* stats = BotStats::Instance()) {
        bots.reserve(stats->foods.size());
        for (const auto& ref : stats->foods)
            if (const BotFood* bot = ref.Get()) bots.push_back({bot->mass, bot->GetConsumerName()});
    }
    // playerName was already prepared for rich text in BeforeShow, so it goes into the row as it
    // is.
    const Ranking ranking = ComputeRanking({mass, playerName}, bots, ratingInter);
    SetText(topScore1, ranking.rows[0]);
    SetText(topScore2, ranking.rows[1]);
    SetText(topScore3, ranking.rows[2]);
    // The first row has no such switch, as there is always at least the player to show in it.
    SetActive(topScore2Object, ranking.showRow2);
    SetActive(topScore3Object, ranking.showRow3);
}

void GameplayUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "bannerZone", bannerZone);
    ctx.Reference(r, "levelMusicComponent", levelMusicComponent);
    ctx.Reference(r, "groupLives", groupLives);
    ctx.Reference(r, "timerText", timerText);
    ctx.ReferenceList(r, "heartImages", heartImages);
    r.Field("heartAvailable", heartAvailable);
    r.Field("heartNotAvailable", heartNotAvailable);
    ctx.Reference(r, "topScore1", topScore1);
    ctx.Reference(r, "topScore2", topScore2);
    ctx.Reference(r, "topScore3", topScore3);
    ctx.Reference(r, "topScore2Object", topScore2Object);
    ctx.Reference(r, "topScore3Object", topScore3Object);
    ctx.Reference(r, "playerNick", playerNick);
    ctx.Reference(r, "groupProgress", groupProgress);
    ctx.Reference(r, "imageProgress", imageProgress);
    ctx.Reference(r, "textProgress", textProgress);
    ctx.Reference(r, "topPanelGroup", topPanelGroup);
    ctx.Reference(r, "groupRatingRt", groupRatingRt);
    r.Field("groupRatingBattleRoyaleOffset", groupRatingBattleRoyaleOffset);
    ctx.Reference(r, "battleRoyaleGroup", battleRoyaleGroup);
    ctx.Reference(r, "textBattleRoyalePlayers", textBattleRoyalePlayers);
    ctx.Reference(r, "textBattleRoyaleKills", textBattleRoyaleKills);
    // The template keys of this group and of the timer lack the leading underscore of the members,
    // so a change to one side must not be copied blindly to the other.
    ctx.Reference(r, "timeModeGroup", _timeModeGroup);
    ctx.Reference(r, "timer", _timer);
    ctx.Reference(r, "textNotificationPresetNormal", textNotificationPresetNormal);
    ctx.Reference(r, "textNotificationPresetMega", textNotificationPresetMega);
    ctx.Reference(r, "buttonPause", buttonPause);
    ctx.Reference(r, "buttonClone", buttonClone);
}
