/*
 * Runs the skin shop: it picks the skin being browsed, draws it with its lock text and fitting
 * action, and carries out wearing, buying and unlocking. The browsed skin is the pair
 * currentCategories and displayedSkinIndex, looked up in sortedSkins, which PrepareToShow rebuilds
 * on each show; code that changes the pair calls DisplaySkin to redraw. ShopTouchArea forwards
 * pointer events to the Resolve methods, which move currentOffset, and LayOut turns that offset
 * into a position and, past half the distance, into a change of skin. A release ends in Snap,
 * whose tween brings the offset back to 0. ShopTabLook follows the tab animators on its own.
 */
#include "ui/screens/shop_ui.h"

#include "audio/audio_component.h"
#include "config/static_data.h"
#include "core/daily_quest_type.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "localisation/k_text_source.h"
#include "progression/daily_quest_manager.h"
#include "progression/money_manager.h"
#include "services/isocial.h"
#include "services/rewarded_ads.h"
#include "services/social_controller.h"
#include "ui/framework/ui_controller.h"
#include "ui/screens/menu_pig.h"
#include "ui/screens/new_skin_bar.h"
#include "ui/screens/screen_support.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using Common::UI::ShowHideEvent;
using Category = ConfigSkins::CategoriesEnum;
using LockType = ConfigSkins::LockType;
using ConditionType = ConfigSkins::ConditionType;

namespace {

// PrepareToShow finds the names source by this root name, so a source made earlier in the same
// scene is used again instead of being created twice.
constexpr const char* kNamesObject = "Auto_TextSourceSkinNames";

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

void Play(const engine::Ref<AudioComponent>& sound) {
    if (AudioComponent* s = sound.Get()) s->Execute();
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again and cannot loop. The pattern must not be empty, since an empty one matches
// everywhere.
std::string ReplaceAll(std::string text, std::string_view what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The pattern comes from the text table, so it can be checked only at run time. A translation with
// a broken placeholder falls back to the bare number instead of letting the exception out of
// PrepareToShow.
std::string LevelText(std::int32_t level) {
    try {
        return fmt::format(fmt::runtime(Screens::LocalText("pre_gameplay_title")), level);
    } catch (const fmt::format_error&) {
        return std::to_string(level);
    }
}

}  // namespace

// Checks the index against the current tab, so a missing tab, an empty one or an index past the
// end all give -1. Callers treat a negative id as nothing to draw or buy.
std::int32_t ShopUI::DisplayedSkinId() const {
    const SkinUI* tab = CurrentTab();
    if (!tab || displayedSkinIndex < 0 || displayedSkinIndex >= static_cast<std::int32_t>(tab->idSkins.size()))
        return -1;
    return tab->idSkins[static_cast<std::size_t>(displayedSkinIndex)];
}

// The pointer leads into sortedSkins and is good only until PrepareToShow assigns that list anew,
// so fetch it again rather than keep it.
const SkinUI* ShopUI::CurrentTab() const {
    for (const SkinUI& tab : sortedSkins)
        if (tab.categories == currentCategories) return &tab;
    return nullptr;
}

void ShopUI::Start() {
    engine::Ref<ShopUI> self(this);
    // Builds one click handler per category. The handlers go through SelectTab rather than
    // SetCategories, because SelectTab also moves the highlight.
    const auto tab = [self](Category category) {
        return [self, category] {
            if (ShopUI* shop = self.Get()) shop->SelectTab(category);
        };
    };
    Screens::OnClick(categoriesOneButton, tab(Category::Paid));
    Screens::OnClick(categoriesTwoButton, tab(Category::Rating));
    Screens::OnClick(categoriesThreeButton, tab(Category::Progress));
    Screens::OnClick(buttonPrev, [self] {
        if (self) self->PrevSkin();
    });
    Screens::OnClick(buttonNext, [self] {
        if (self) self->NextSkin();
    });
    Screens::OnClick(buttonBuyOk, [self] {
        if (self) self->ButtonBuyOk();
    });
    Screens::OnClick(buttonBuyAds, [self] {
        if (self) self->ButtonBuyAds();
    });
    Screens::OnClick(buttonBuyLocked, [self] {
        if (self) self->ButtonBuyLocked();
    });
    Screens::OnClick(buttonCoinForAds, [] { MoneyManager::OfferRewardedAds(); });
    Screens::OnClick(buttonBack, [self] {
        if (self) self->ButtonBack();
    });
}

void ShopUI::CustomReactions(ShowHideEvent event) {
    UIScreen::CustomReactions(event);
    switch (event) {
        case ShowHideEvent::BeforeShow:
            PrepareToShow();
            break;
        case ShowHideEvent::ForceUpdate:
            // An update can arrive while another screen is up; redrawing then would put the
            // browsed skin on the menu pig behind that screen.
            if (UIController::TestNowShownScreen(*this)) DisplaySkin();
            break;
        case ShowHideEvent::AfterHide:
            // A snap cut short by leaving must not leave the pig off centre for the next visit.
            m_snap.Kill();
            // The tween is stopped before this reset because its next step would write
            // currentOffset again. The buttons and the click flag are restored too, since hiding
            // in mid-drag skips the Snap that normally does it.
            currentOffset = 0.0f;
            LayOut();
            SetGroupButtons(true);
            ignoreClicks = false;
            break;
        default:
            break;
    }
}

void ShopUI::PrepareToShow() {
    if (!namesSource) {
        engine::Scene* scene = engine::Scene::Active();
        engine::GameObject* existing = scene ? scene->FindRoot(kNamesObject) : nullptr;
        KTools::KTextSource* source = existing ? existing->GetComponent<KTools::KTextSource>() : nullptr;
        if (!source && scene) {
            // The resource and the language flag are set before Init is called, so that it starts
            // with both in place.
            source = &scene->CreateGameObject(kNamesObject).AddComponent<KTools::KTextSource>();
            source->resource = "SkinNames";
            source->runtimeLanguageDefinition = true;
            source->Init();
        }
        namesSource = source;
    }
    const auto skins = StaticData::Skins();
    // Without skin data the list is empty, DisplayedSkinId gives -1 and the drawing code below
    // stops early.
    sortedSkins = skins ? SkinUI::SortByCategories(*skins) : std::vector<SkinUI>{};
    pigIndex = MenuPig::CurrentLevelIndex();

    // The tab and place of the skin worn now.
    const std::int32_t applied = MenuPig::AppliedSkin();
    displayedSkinIndex = 0;
    // An applied index outside the list falls through to the first tab and its first skin.
    if (skins && applied >= 0 && applied < skins->ItemsTotal()) {
        currentCategories = skins->GetItem(applied).categories;
        if (const SkinUI* tab = CurrentTab()) {
            const auto at = std::find(tab->idSkins.begin(), tab->idSkins.end(), applied);
            // If the tab did not hold the skin, this would equal the tab's size, which
            // DisplayedSkinId rejects with -1.
            displayedSkinIndex = static_cast<std::int32_t>(at - tab->idSkins.begin());
        }
    } else if (!sortedSkins.empty()) {
        currentCategories = sortedSkins.front().categories;
    }
    const std::pair<engine::Ref<engine::Animator>, Category> animators[] = {
        {categoriesOneAnimator, Category::Paid},
        {categoriesTwoAnimator, Category::Rating},
        {categoriesThreeAnimator, Category::Progress}};
    // All three animators are written, not just the chosen one, so the tab lit on the last visit
    // goes dark.
    for (const auto& [animator, category] : animators)
        if (engine::Animator* a = animator.Get()) a->SetBool(SELECT_PARAMETER, category == currentCategories);

    currentOffset = 0.0f;
    LayOut();
    DisplaySkin();
    // Levels count from 0 inside and from 1 on screen: pigIndex 0 is shown as level 1.
    SetText(textLevel, LevelText(pigIndex + 1));
    ISocial* social = SocialController::Social();
    SetText(textBrScore, std::to_string(social ? social->Score() : 0));
    // With a money manager the label is handed over to it; without one the balance is written here
    // once per show.
    if (engine::ui::Text* coins = textCoins.Get()) {
        if (MoneyManager* money = MoneyManager::Instance())
            money->AddCurrencyText(engine::Ref<engine::ui::Text>(coins));
        else
            coins->SetText(std::to_string(MoneyManager::Currency()));
    }
    CheckButtonState();
}

void ShopUI::SelectTab(Category category) {
    bool found = false;
    for (const SkinUI& tab : sortedSkins) found |= tab.categories == category;
    // A tab whose category no skin has stays unselected: there is nothing to show under it.
    if (!found) {
        engine::Log::Warning("ShopUI: no skin has the category {}", static_cast<int>(category));
        return;
    }
    SetCategories(category);
    const std::pair<engine::Ref<engine::Animator>, Category> animators[] = {
        {categoriesOneAnimator, Category::Paid},
        {categoriesTwoAnimator, Category::Rating},
        {categoriesThreeAnimator, Category::Progress}};
    for (const auto& [animator, c] : animators)
        if (engine::Animator* a = animator.Get()) a->SetBool(SELECT_PARAMETER, c == category);
}

void ShopUI::SetCategories(Category category) {
    // A click on the open tab keeps the browsed place, while a change of tab starts at its first
    // skin. CurrentTab is part of the test because currentCategories can name a category that no
    // skin has.
    if (category == currentCategories && CurrentTab()) return;
    for (const SkinUI& tab : sortedSkins)
        if (tab.categories == category) {
            currentCategories = category;
            displayedSkinIndex = 0;
            DisplaySkin();
            return;
        }
}

void ShopUI::PrevSkin() { ChangeSkin(-1); }
void ShopUI::NextSkin() { ChangeSkin(1); }

void ShopUI::ChangeSkin(int step) {
    Play(changeSound);
    const SkinUI* tab = CurrentTab();
    if (!tab || tab->idSkins.empty()) return;
    const auto count = static_cast<std::int32_t>(tab->idSkins.size());
    // Wraps at both ends. With 9 skins, stepping back from 0 gives -1 % 9 = -1, then + 9 = 8, the
    // last skin; stepping on from 8 gives 9 % 9 = 0. The added count is needed because % keeps the
    // minus sign in C++.
    displayedSkinIndex = ((displayedSkinIndex + step) % count + count) % count;
    DisplaySkin();
}

// Redraws all that depends on the browsed skin: pig, name, place in the tab, lock text and action
// buttons. It reads the state and does not move the index, so it can be repeated after a purchase
// or an outside update. Locked skins are put on the pig too, as a preview; wearing one for good
// goes through SetAppliedItemIndex.
void ShopUI::DisplaySkin() {
    const std::int32_t skin = DisplayedSkinId();
    const auto skins = StaticData::Skins();
    if (skin < 0 || !skins) return;
    MenuPig::Show(pigIndex, skin, Renderings::State::Walk, true);
    if (KTools::KTextSource* names = namesSource.Get()) SetText(textName, names->GetLocalText(static_cast<int>(skin)));
    if (const SkinUI* tab = CurrentTab())
        SetText(textPosition, fmt::format("{} / {}", displayedSkinIndex + 1, tab->idSkins.size()));
    // A copy of the item, so displayedSkin shows the skin as it was at the last redraw;
    // CheckButtonState asks the config again.
    displayedSkin = skins->GetItem(skin);
    displayedSkinAvailable = skins->IsItemAvailable(skin);
    SetActive(groupLock, !displayedSkinAvailable);
    if (!displayedSkinAvailable) ShowLockText(displayedSkin);
    CheckButtonState();
}

// Chooses the sentence by lock type and, for achievements, by condition. It is called for locked
// skins only, and the kinds without a sentence return before the label is written.
void ShopUI::ShowLockText(const ConfigSkins::Item& item) {
    const auto local = [](std::string_view key) { return Screens::LocalText(key); };
    std::string text;
    switch (item.lockType) {
        case LockType::Ads:
            text = local("shop_unlock_ads");
            break;
        case LockType::Coins:
            text = local("shop_unlock_coins") + " " + std::to_string(item.coinsPrice) + " <sprite name=\"ic_coin_1\">";
            break;
        case LockType::Event:
            text = local("shop_unlock_event");
            break;
        case LockType::Achievement: {
            const ConfigSkins::Condition& c = item.achievement;
            switch (c.type) {
                case ConditionType::ReachLevel_X:
                    text = local("shop_achieve_level") + " " + std::to_string(c.paramX);
                    break;
                // The number places are marked in the translation, so each language can order them
                // freely: with paramX 500 and paramY 30, %PTS% becomes 500 and %TIME% becomes 30.
                case ConditionType::Gain_X_MassBy_Y_Sec:
                    text = ReplaceAll(ReplaceAll(local("shop_gain"), "%PTS%", std::to_string(c.paramX)), "%TIME%",
                                      std::to_string(c.paramY));
                    break;
                case ConditionType::EatTotal_X:
                    text = local("shop_eat") + " " + std::to_string(c.paramX);
                    break;
                case ConditionType::ReachRating_X:
                    text = local("shop_achieve_rating") + " " + std::to_string(c.paramX) +
                           " <sprite name=\"ic_reward_big\">";
                    break;
                default:
                    return;
            }
            break;
        }
        default:
            return;
    }
    SetText(textLock, text);
}

// Chooses the action from three facts: worn, unlocked and lock type. An unlocked skin that is not
// worn gets the OK button as "apply", a locked coin skin gets the same button with its price, and
// a locked video or achievement skin gets its own group. ButtonBuyOk makes the same distinction
// again when clicked, so the two must change together.
void ShopUI::CheckButtonState() {
    const std::int32_t skin = DisplayedSkinId();
    const auto skins = StaticData::Skins();
    if (skin < 0 || !skins) return;
    const bool applied = skin == skins->AppliedItemIndex();
    const bool available = skins->IsItemAvailable(skin);
    const LockType lock = skins->GetItem(skin).lockType;
    SetActive(groupBuyOk, !applied && (available || lock == LockType::Coins));
    SetActive(groupBuyAds, !available && lock == LockType::Ads);
    SetActive(groupBuyLocked, !available && (lock == LockType::Achievement || lock == LockType::Event));
    // Does not depend on the browsed skin: coins for a video are offered as long as some skin is
    // still locked.
    SetActive(groupBuyCoinForAds, !skins->IsAllItemsAvailable());
    SetActive(groupApplied, applied);
    // No third case is needed: a locked skin without a coin price hides the group this label
    // belongs to.
    if (available)
        SetText(textBuyOk, Screens::LocalText("shop_apply"));
    else if (lock == LockType::Coins)
        SetText(textBuyOk, Screens::LocalText("shop_buy") + " " + std::to_string(skins->GetItem(skin).coinsPrice) +
                               " <sprite name=\"ic_coin_1\">");
}

void ShopUI::ButtonBuyOk() {
    const std::int32_t skin = DisplayedSkinId();
    const auto skins = StaticData::Skins();
    if (skin < 0 || !skins) return;
    if (skins->IsItemAvailable(skin)) {
        skins->SetAppliedItemIndex(skin);
        // Redrawn after applying, so the OK button gives way to the worn badge.
        DisplaySkin();
        return;
    }
    const ConfigSkins::Item& item = skins->GetItem(skin);
    // Only a coin skin is for sale; the other locks have buttons of their own.
    if (item.lockType != LockType::Coins) return;
    // A balance equal to the price is enough: 100 coins buy a skin at 100, while 99 lead to the
    // offer and leave the skin locked.
    if (MoneyManager::Currency() < item.coinsPrice) {
        MoneyManager::OfferNotEnoughCoinsAds();
        return;
    }
    // The price is charged here and not in Won, because Won also serves skins unlocked by a video.
    MoneyManager::RegisterChange(-item.coinsPrice, false);
    Won(skin);
}

void ShopUI::ButtonBuyAds() {
    const std::int32_t skin = DisplayedSkinId();
    if (skin < 0) return;
    engine::Ref<ShopUI> self(this);
    // The id is fixed when the button is pressed, so the reward goes to that skin even if another
    // one is being browsed when the callback comes.
    RewardedAds::ShowForReward([self, skin] {
        if (ShopUI* shop = self.Get()) shop->Won(skin);
    });
}

void ShopUI::Won(std::int32_t skin) {
    const auto skins = StaticData::Skins();
    if (!skins) return;
    Play(successSound);
    // Unlock and apply come before DisplaySkin, which reads both to hide the lock text and show
    // the worn badge.
    skins->UnlockItem(skin);
    skins->SetAppliedItemIndex(skin);
    DisplaySkin();
    // Set before the bar is shown, so the new id is already there when it opens. If the bar is up
    // already, only the id changes.
    NewSkinBar::announcedSkin = skin;
    if (!UIController::TestNowShown(WindowType::SkinUnlockedBar)) UIController::Show(WindowType::SkinUnlockedBar);
    DailyQuestManager::HandleQuestEvent(DailyQuestType::UnlockSkin, 1, true);
}

void ShopUI::ButtonBack() { UIController::ShowPreviousScreen(); }

// ---- the carousel ----------------------------------------------------------------------------

int ShopUI::ScreenWidth() const {
    // The width comes from the parent of touchRef, the same area MoveTouchRef measures in, so
    // pointer and thresholds share one unit. Without that area the engine's screen width stands
    // in, just as MoveTouchRef then returns the raw pointer position.
    const engine::ui::RectTransform* ref = touchRef.Get();
    const engine::Transform* parent = ref ? ref->transform().parent() : nullptr;
    const auto* area = parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!area) return engine::Screen::width();
    return static_cast<int>(area->rect().width);
}

float ShopUI::MoveTouchRef(const engine::ui::PointerEventData& data) {
    engine::ui::RectTransform* ref = touchRef.Get();
    const engine::Transform* parent = ref ? ref->transform().parent() : nullptr;
    const auto* area = parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::Vector2 local;
    if (!ref || !area || !area->ScreenToLocal(data.position, local)) return data.position.x;
    // From the anchor's reference point, which the template puts at the area's left edge.
    const engine::Rect& r = area->rect();
    // Turns a point in the area's own coordinates into a distance from the anchor. For an area
    // with x = -540 and width 1080 and an anchor at 0, anchorX is -540, so a local x of -200
    // becomes 340.
    const float anchorX = r.x + r.width * ref->anchorMin.x;
    ref->SetAnchoredPosition({local.x - anchorX, ref->anchoredPosition.y});
    return ref->anchoredPosition.x;
}

void ShopUI::SetGroupButtons(bool shown) { SetActive(groupButtons, shown); }

// Passes true to Kill, unlike AfterHide, which stops the tween plainly and sets the offset itself.
void ShopUI::FinishSnap() {
    if (m_snap.IsActive()) m_snap.Kill(true);
}

void ShopUI::ResolveBeginDrag(const engine::ui::PointerEventData& data) {
    SetGroupButtons(false);
    ignoreClicks = true;
    // Must come before the drag offset is taken: a snap still running would go on writing
    // currentOffset against the finger.
    FinishSnap();
    m_switchedInDrag = false;
    // Remembers the gap between pointer and carousel, so the drag starts without a jump. A press
    // at 700 with the offset at 0 stores 700, and moving to 500 gives an offset of -200.
    initialDragOffset = MoveTouchRef(data) - currentOffset;
}

void ShopUI::ResolveDrag(const engine::ui::PointerEventData& data) {
    currentOffset = MoveTouchRef(data) - initialDragOffset;
    LayOut();
}

// Applies currentOffset and changes the skin once it passes half the distance. With a distance of
// 900, a drag from 700 to 240 gives -460, which becomes 440 with the next skin shown. The drag
// offset drops from 700 to -200 in step, so the next event at 240 again yields 440. The limits are
// strict: an offset of exactly 450 or -450 does not switch, which ResolveEndDrag relies on.
void ShopUI::LayOut() {
    if (currentOffset < -dragMaxDistance / 2.0f) {
        currentOffset += dragMaxDistance;
        initialDragOffset -= dragMaxDistance;
        m_switchedInDrag = true;
        NextSkin();
    }
    if (currentOffset > dragMaxDistance / 2.0f) {
        currentOffset -= dragMaxDistance;
        initialDragOffset += dragMaxDistance;
        m_switchedInDrag = true;
        PrevSkin();
    }
    if (engine::ui::RectTransform* roulette = rouletteCenter.Get())
        roulette->SetAnchoredPosition({currentOffset, roulette->anchoredPosition.y});
}

// A release far enough out brings the neighbour in, unless the drag already switched: the skin
// then lies on the side the finger came from (a drag left of half the distance shows the next
// skin right of centre), and the release must keep the skin in view rather than turn back.
void ShopUI::ResolveEndDrag(const engine::ui::PointerEventData& /*data*/) {
    // On a width of 1080 the limit is 360: a release at -400 shows the next skin and places it at
    // 450, from where Snap slides it to the centre. A release at -300 keeps the skin and slides it
    // back.
    const int third = ScreenWidth() / 3;
    if (!m_switchedInDrag && currentOffset < static_cast<float>(-third)) {
        NextSkin();
        currentOffset = dragMaxDistance / 2.0f;
    } else if (!m_switchedInDrag && currentOffset > static_cast<float>(third)) {
        PrevSkin();
        currentOffset = -dragMaxDistance / 2.0f;
    }
    LayOut();
    Snap();
}

void ShopUI::Snap() {
    SetGroupButtons(true);
    ignoreClicks = false;
    // A tween still active is finished before m_snap is overwritten, so two of them do not write
    // the same offset.
    FinishSnap();
    engine::Ref<ShopUI> self(this);
    // Starts from the offset at release and runs to 0, laying out at each step so the pig moves
    // along. Both functions test the Ref, as the tween may outlast the shop.
    m_snap = engine::Tween::To([self] { return self ? self->currentOffset : 0.0f; },
                               [self](float offset) {
                                   if (ShopUI* shop = self.Get()) {
                                       shop->currentOffset = offset;
                                       shop->LayOut();
                                   }
                               },
                               0.0f, releaseFocusTime)
                 .SetEase(releaseFocusEase)
                 .SetUpdate(true)
                 .SetTarget(engine::Ref<engine::Object>(this));
}

void ShopUI::ResolveClick(const engine::ui::PointerEventData& data) {
    // Clicks are ignored from the start of a drag until Snap, so dragging does not also count as a
    // tap.
    if (ignoreClicks) return;
    FinishSnap();
    const float pointer = MoveTouchRef(data);
    const int width = ScreenWidth();
    // True only near the sides, an eighth of the width on each. With 1080 the limit is 540 - 135 =
    // 405: a tap at 100 is 440 from the middle and recentres the carousel, while a tap at 200 is
    // 340 away and does nothing more.
    if (std::abs(pointer - static_cast<float>(width / 2)) > static_cast<float>(width / 2 - width / 8)) {
        currentOffset = 0.0f;
        LayOut();
        SetGroupButtons(true);
    }
}

void ShopUI::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    UIScreen::Load(r, ctx);
    ctx.Reference(r, "bannerZone", bannerZone);
    ctx.Reference(r, "textName", textName);
    ctx.Reference(r, "textLock", textLock);
    ctx.Reference(r, "textLevel", textLevel);
    ctx.Reference(r, "textBrScore", textBrScore);
    ctx.Reference(r, "categoriesOneButton", categoriesOneButton);
    ctx.Reference(r, "categoriesTwoButton", categoriesTwoButton);
    ctx.Reference(r, "categoriesThreeButton", categoriesThreeButton);
    ctx.Reference(r, "categoriesOneAnimator", categoriesOneAnimator);
    ctx.Reference(r, "categoriesTwoAnimator", categoriesTwoAnimator);
    ctx.Reference(r, "categoriesThreeAnimator", categoriesThreeAnimator);
    ctx.Reference(r, "changeSound", changeSound);
    ctx.Reference(r, "successSound", successSound);
    ctx.Reference(r, "groupLock", groupLock);
    ctx.Reference(r, "groupBuyOk", groupBuyOk);
    ctx.Reference(r, "groupBuyAds", groupBuyAds);
    ctx.Reference(r, "groupBuyLocked", groupBuyLocked);
    ctx.Reference(r, "groupBuyCoinForAds", groupBuyCoinForAds);
    ctx.Reference(r, "rouletteCenter", rouletteCenter);
    ctx.Reference(r, "touchRef", touchRef);
    // The lower bound keeps the distance positive, so the two limits in LayOut lie on opposite
    // sides of 0.
    r.Field("dragMaxDistance", dragMaxDistance, 1.0f, 100000.0f);
    ctx.Reference(r, "groupButtons", groupButtons);
    r.Field("releaseFocusTime", releaseFocusTime, 0.0f, 10.0f);
    // Optional: without the field the default easing stays. The dereference below relies on Fail
    // not returning for an unknown name.
    if (r.Has("releaseFocusEase")) {
        std::string name;
        r.Field("releaseFocusEase", name);
        const std::optional<engine::Ease> ease = engine::ParseEase(name);
        if (!ease) r.Fail(r.FieldPath("releaseFocusEase"), "unknown easing '" + name + "'");
        releaseFocusEase = *ease;
    }
    ctx.Reference(r, "textBuyOk", textBuyOk);
    ctx.Reference(r, "textPosition", textPosition);
    ctx.Reference(r, "groupApplied", groupApplied);
    ctx.Reference(r, "textCoins", textCoins);
    ctx.Reference(r, "buttonBuyOk", buttonBuyOk);
    ctx.Reference(r, "buttonBuyAds", buttonBuyAds);
    ctx.Reference(r, "buttonBuyLocked", buttonBuyLocked);
    ctx.Reference(r, "buttonCoinForAds", buttonCoinForAds);
    ctx.Reference(r, "buttonPrev", buttonPrev);
    ctx.Reference(r, "buttonNext", buttonNext);
    ctx.Reference(r, "buttonBack", buttonBack);
}

// ---- the touch area and the tabs' look ---------------------------------------------------------

void ShopTouchArea::Start() {
    // Looks upward from the parent and takes the nearest ShopUI. If there is none, m_shop stays
    // null and the handlers below ignore their events.
    for (engine::Transform* t = transform().parent(); t; t = t->parent())
        if (auto* shop = t->gameObject().GetComponent<ShopUI>()) {
            m_shop = shop;
            return;
        }
}

void ShopTouchArea::OnBeginDrag(engine::ui::PointerEventData& data) {
    if (ShopUI* shop = m_shop.Get()) shop->ResolveBeginDrag(data);
}
void ShopTouchArea::OnDrag(engine::ui::PointerEventData& data) {
    if (ShopUI* shop = m_shop.Get()) shop->ResolveDrag(data);
}
void ShopTouchArea::OnEndDrag(engine::ui::PointerEventData& data) {
    if (ShopUI* shop = m_shop.Get()) shop->ResolveEndDrag(data);
}
void ShopTouchArea::OnPointerClick(engine::ui::PointerEventData& data) {
    if (ShopUI* shop = m_shop.Get()) shop->ResolveClick(data);
}

// Compares the animator's flag with the last look applied and touches the scene only on a change.
// m_shown starts at -1, which matches neither state, so the first pass sets the look even for an
// unselected tab. A missing animator counts as unselected.
void ShopTabLook::LateUpdate() {
    const engine::Animator* a = animator.Get();
    const int on = a && a->GetBool(ShopUI::SELECT_PARAMETER) ? 1 : 0;
    if (on == m_shown) return;
    m_shown = on;
    SetActive(selected, on == 1);
    if (engine::ui::Text* text = label.Get()) text->color = on ? selectedColor : normalColor;
}

void ShopTabLook::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.Reference(r, "animator", animator);
    ctx.Reference(r, "selected", selected);
    ctx.Reference(r, "label", label);
    r.Field("selectedColor", selectedColor);
    r.Field("normalColor", normalColor);
}

// The names must match the sprite tags written by ShowLockText and CheckButtonState, so a rename
// has to be made in both places.
void RegisterShopSprites() {
    engine::ui::SpriteLibrary::Alias("ic_coin_1", "coin");
    engine::ui::SpriteLibrary::Alias("ic_reward_big", "trophy");
}
