#pragma once
// The coin balance. Every change of coins goes through RegisterChange, so the balance (persisted
// at once under "coin"), the match income, the coin-balance achievement and the reactions to a
// change stay in one place. The economy is static and works with no manager in the scene (a
// match tested alone still counts its coins); the scene component adds what is seen: the coin
// labels count toward the balance a little every frame, and a special reward plays its sound.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <vector>

namespace engine {
class ConfigReader;
class TemplateContext;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine
class AudioComponent;

class MoneyManager : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "MoneyManager";
    static constexpr const char* PREFS_CODE = "coin";
    static constexpr std::int32_t DEFAULT_CURRENCY = 0;
    /// Base of the counting animation: a difference of 7^k or more closes by 1 + 7 + ... + 7^k a frame.
    static constexpr std::int32_t VISUAL_LATENCY = 7;

    /// The manager in the scene, found on first use; nullptr when there is none.
    static MoneyManager* Instance();

    /// The balance.
    static std::int32_t Currency();
    /// Coins counted as income of the current match.
    static std::int32_t LevelCurrency() { return s_levelCurrency; }
    /// Adds `amount` (negative to spend: callers check the balance first) and saves it. With
    /// considerAsLevelIncome it also counts as income of the current match.
    static void RegisterChange(std::int32_t amount, bool considerAsLevelIncome);
    /// The match income back to 0, its labels to "0" and the double-coins offers hidden.
    static void ResetLevelCurrency();
    /// Raised after every change with the amount changed (not the new balance).
    static engine::Event<std::int32_t>& OnRegisteredChange();

    /// A rewarded video for coins at once, no dialog (for screen buttons).
    static void OfferRewardedAds();
    /// The shop's offer when a skin costs more than the balance.
    static void OfferNotEnoughCoinsAds();
    /// What a watched coin video grants: BalanceData's coinsForRewardedVideo.
    static void RegisterRewardForAds();
    /// BalanceData's coinsForBonusChest (the main menu's chest).
    static void RegisterRewardForBonusChest();
    /// The daily quests' rewardPerQuest, twice that when isDouble.
    static void RegisterRewardForDailyQuest(bool isDouble);

    /// The value the coin labels show now.
    std::int32_t visualCurrency() const { return m_visualCurrency; }
    /// Coin labels of the current screen; screens add theirs when they show. Dead ones are dropped.
    void AddCurrencyText(engine::Ref<engine::ui::Text> text);

    std::vector<engine::Ref<engine::ui::Text>> currencyTexts;
    std::vector<engine::Ref<engine::ui::Text>> levelCurrencyTexts;
    std::vector<engine::Ref<engine::GameObject>> doubleCoinsOffers;
    engine::Ref<AudioComponent> rewardAudio;
    /// Raised every frame: true while the labels still count up toward the balance.
    engine::Event<bool> OnVisualIncome;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    /// One step of the counting animation (what every frame does).
    void UpdateVisual();
    /// "currencyTexts", "levelCurrencyTexts", "doubleCoinsOffers", "rewardAudio".
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

    /// Back to a first start's match income (tests).
    static void ResetForTesting() { s_levelCurrency = 0; }

private:
    static void RegisterSpecialReward(std::int32_t amount);
    void ShowLevelCurrency();

    static inline std::int32_t s_levelCurrency = 0;
    std::int32_t m_visualCurrency = 0;
};
