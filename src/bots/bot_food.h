#pragma once
// A bot's eater. It follows the pigs' mass rules with the bot's own base mass, starting mass,
// half-life and scale factor, reacts to bites (boosters, coin sounds, the punch of its body),
// tells its controller after every bite, and takes the bot out of the match when it is eaten
// or, in Classic, when it reaches the level's target mass.
#include "engine/core/event.h"
#include "match/food_consumer.h"

#include <cstdint>
#include <functional>
#include <string>

class BotNickname;

class BotFood final : public FoodConsumer {
public:
    static constexpr const char* kTypeName = "BotFood";

    /// The bot that most recently ate the player's pig or clone.
    static inline engine::Ref<BotFood> PlayerKiller;

    /// Raised after every bite (the controller drops its pursuit).
    std::function<void()> OnConsume;
    /// Whether the last bite was a pig (a bot, the player or its clone) rather than food.
    bool lastBiteWasPig = false;
    float chanceToLoseMass = 0.0f;
    engine::Ref<BotNickname> _botName;

    /// The mode's base mass for bots. Throws std::out_of_range for a mode outside the
    /// enumeration and std::runtime_error when the mode's configuration is missing.
    static std::int32_t BaseMass();
    /// The melting half-life of bots in the current mode; throws like BaseMass.
    static std::int32_t BotMassHalfLife();
    /// Mass above the mode's base; throws like BaseMass.
    std::int32_t ExtraMass() const { return mass - BaseMass(); }

    void Initialize() override;
    void ManagedUpdate() override;
    void Consume(BaseFood& food) override;
    /// Once only: the loader is told, then body and actor are destroyed (end of frame).
    void BeConsumed() override;
    /// The nickname, or "" when the bot has none.
    std::string GetConsumerName() const override;
    void SetNewScale(float newScale) override;
    bool IsBotFood() const override { return true; }

    /// The eater's fields (references to the body are usually wired by the loader).
    void Load(const engine::ConfigReader& r, engine::TemplateContext& ctx);

protected:
    void OnIgnoreScaleEnded(const engine::Vector3& savedScale) override;

private:
    void OnResume(float time);
    engine::Subscription m_resumeSubscription;
};
