#pragma once
// The live bots of a match, in spawn order. The match loader fills the list and drops the bots
// that are eaten. After a long absence from the game one bot leaves for every started five
// seconds beyond the first five, but the last bot always stays.
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

class BotFood;

class BotStats final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "BotStats";
    static constexpr float SECONDS_PER_LOST_BOT = 5.0f;

    std::vector<engine::Ref<BotFood>> foods;

    /// The scene's instance, found on first use; nullptr when there is none.
    static BotStats* Instance();

    /// A new empty list with room for `capacity` bots.
    void ResetList(int capacity);
    void Add(BotFood& bot);
    /// False when the bot was not listed.
    bool Remove(const BotFood& bot);

    /// What the resume event does after `time` seconds away.
    void OnResume(float time);

    void Start() override;

private:
    engine::Subscription m_resumeSubscription;
};
