/*
 * Changes the coin balance and shows it. The rewards go through RegisterSpecialReward to
 * RegisterChange, which stores the new balance at once and announces it; these calls are static
 * and pay even with no manager in the scene. The component does the display: each frame
 * UpdateVisual moves m_visualCurrency toward the stored balance and writes it to the labels, while
 * s_levelCurrency tallies level income for its own labels and the double-coins offers.
 */
#include "progression/money_manager.h"

#include "services/analytics_manager.h"
#include "audio/audio_component.h"
#include "config/config_daily_quests.h"
#include "config/static_data.h"
#include "core/persisted_keys.h"
#include "engine/assets/prefab.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "localisation/k_localize_me.h"
#include "progression/achievement_manager.h"
#include "progression/balance_data.h"
#include "services/rewarded_ads.h"

#include <algorithm>
#include <string>

namespace {
constexpr const char* kCoinsForRewardSpecial = "%coins_for_reward%";

// Erases references whose object is gone, so the label list does not keep growing as labels come
// and go.
template <class T>
void DropDead(std::vector<engine::Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<T>& r) { return !r; }), list.end());
}
}  // namespace

MoneyManager* MoneyManager::Instance() {
    static engine::Ref<MoneyManager> cached;
    if (MoneyManager* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<MoneyManager>() : nullptr;
    return cached.Get();
}

std::int32_t MoneyManager::Currency() { return PersistedKeys::coin.Get(); }

// A function-local static, so the event exists by the first call, however early that comes.
engine::Event<std::int32_t>& MoneyManager::OnRegisteredChange() {
    static engine::Event<std::int32_t> event;
    return event;
}

// A negative amount lowers the balance, with no floor at 0 here. The achievement receives the
// whole balance, not the change, and the coins are stored before the event so that a subscriber
// reading Currency() sees the new value.
void MoneyManager::RegisterChange(std::int32_t amount, bool considerAsLevelIncome) {
    const std::int32_t balance = Currency() + amount;
    AchievementManager::SetAchievementProgress(AchievementsName::scrooge_mcpig, balance);
    PersistedKeys::coin.Set(balance);
    OnRegisteredChange().Invoke(amount);
    if (!considerAsLevelIncome) return;
    s_levelCurrency += amount;
    if (MoneyManager* manager = Instance()) manager->ShowLevelCurrency();
}

void MoneyManager::ResetLevelCurrency() {
    s_levelCurrency = 0;
    if (MoneyManager* manager = Instance()) manager->ShowLevelCurrency();
}

// A tally of 15 reads "+15", 0 reads "0" and -5 reads "-5"; the offers show only for a positive
// tally.
void MoneyManager::ShowLevelCurrency() {
    std::string shown = std::to_string(s_levelCurrency);
    if (s_levelCurrency > 0) shown.insert(shown.begin(), '+');
    for (const auto& label : levelCurrencyTexts)
        if (engine::ui::Text* text = label.Get()) text->SetText(shown);
    for (const auto& offer : doubleCoinsOffers)
        if (engine::GameObject* object = offer.Get()) object->SetActive(s_levelCurrency > 0);
}

void MoneyManager::RegisterSpecialReward(std::int32_t amount) {
    RegisterChange(amount, false);
    if (MoneyManager* manager = Instance())
        if (AudioComponent* audio = manager->rewardAudio.Get()) audio->Execute();
}

// The callback captures nothing and pays through static calls, so it does not depend on the
// manager still being there when the video ends.
void MoneyManager::OfferRewardedAds() { RewardedAds::ShowForReward([] { RegisterRewardForAds(); }); }

void MoneyManager::OfferNotEnoughCoinsAds() {
    RewardedAds::ShowDialog(RewardedAds::AdsCase::NotEnoughCoins, [] { RegisterRewardForAds(); }, "ads_dialog_more_coins");
}

void MoneyManager::RegisterRewardForAds() {
    AnalyticsManager::Log(AnalyticsManager::Event::RewardForDoubleCoins);
    RegisterSpecialReward(BalanceData::Instance().coinsForRewardedVideo);
}

void MoneyManager::RegisterRewardForBonusChest() { RegisterSpecialReward(BalanceData::Instance().coinsForBonusChest); }

void MoneyManager::RegisterRewardForDailyQuest(bool isDouble) {
    const auto config = StaticData::DailyQuests();
    const std::int32_t reward = config ? config->rewardPerQuest : ConfigDailyQuests{}.rewardPerQuest;
    RegisterSpecialReward(isDouble ? reward * 2 : reward);
}

void MoneyManager::AddCurrencyText(engine::Ref<engine::ui::Text> text) {
    DropDead(currencyTexts);
    if (!text || std::find(currencyTexts.begin(), currencyTexts.end(), text) != currencyTexts.end()) return;
    currencyTexts.push_back(text);
    // Shows the animated value, not the balance, so a label added in mid-count agrees with the
    // others.
    text->SetText(std::to_string(m_visualCurrency));
}

void MoneyManager::Awake() {
    // No animation at start: the labels open on the balance.
    m_visualCurrency = Currency();
    // Computed whenever a label is filled, so a changed amount shows at once.
    KTools::KLocalizeMe::Substitute::RegisterSpecial(
        kCoinsForRewardSpecial, [] { return std::to_string(BalanceData::Instance().coinsForRewardedVideo); });
    // The difference is 0 here, so this fills the labels without moving the value.
    UpdateVisual();
    ShowLevelCurrency();
}

void MoneyManager::OnDestroy() {
    // Skipped while another manager is live, because the empty callback would replace the one
    // registered in that manager's Awake.
    if (Instance() == this || !Instance()) KTools::KLocalizeMe::Substitute::RegisterSpecial(kCoinsForRewardSpecial, {});
}

void MoneyManager::Update() { UpdateVisual(); }

// Per frame the shown value moves by sign(d) * (1 + 7 + ... + 7^k), the largest such sum that
// stays within the difference d, so small gains tick up coin by coin and large ones still finish
// in a second or two, and the animation never overshoots.
void MoneyManager::UpdateVisual() {
    const std::int32_t d = Currency() - m_visualCurrency;
    // Raised on every call, with false while the value stands still or falls, so a listener also
    // learns when a gain has finished.
    OnVisualIncome.Invoke(d > 0);
    const std::int32_t sign = d > 0 ? 1 : (d < 0 ? -1 : 0);
    std::int64_t step = 1;
    std::int32_t a = d;
    // With a latency of 7 and d = 100, the first pass adds 1 and leaves a = 14, the second adds 7
    // and leaves 2, which ends the loop: 8 coins this frame. With d = 0 the single pass adds
    // nothing, because the sign is 0.
    do {
        m_visualCurrency += static_cast<std::int32_t>(step * sign);
        a /= VISUAL_LATENCY;
        step *= VISUAL_LATENCY;
    } while (a > VISUAL_LATENCY - 1 || a < -(VISUAL_LATENCY - 1));
    DropDead(currencyTexts);
    const std::string shown = std::to_string(m_visualCurrency);
    for (const auto& label : currencyTexts)
        if (engine::ui::Text* text = label.Get()) text->SetText(shown);
}

void MoneyManager::Load(const engine::ConfigReader& r, engine::TemplateContext& ctx) {
    ctx.ReferenceList(r, "currencyTexts", currencyTexts);
    ctx.ReferenceList(r, "levelCurrencyTexts", levelCurrencyTexts);
    ctx.ReferenceList(r, "doubleCoinsOffers", doubleCoinsOffers);
    ctx.Reference(r, "rewardAudio", rewardAudio);
}
