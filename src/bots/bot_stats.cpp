/*
 * Keeps the list of bots in the match in the order they were added and, when the application
 * resumes, removes bots from its front according to the time reported.
 */
#include "bots/bot_stats.h"

#include "bots/bot_food.h"
#include "core/application_pause_manager.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"

#include <algorithm>

BotStats* BotStats::Instance() {
    static engine::Ref<BotStats> cached;
    if (BotStats* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<BotStats>() : nullptr;
    return cached.Get();
}

void BotStats::ResetList(int capacity) {
    foods = {};
    // A negative capacity would become a huge size after the cast, so it counts as 0.
    foods.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
}

void BotStats::Add(BotFood& bot) { foods.emplace_back(bot); }

bool BotStats::Remove(const BotFood& bot) {
    const engine::Ref<BotFood> ref(const_cast<BotFood*>(&bot));
    auto it = std::find(foods.begin(), foods.end(), ref);
    if (it == foods.end()) return false;
    foods.erase(it);
    return true;
}

void BotStats::Start() {
    if (ApplicationPauseManager* pause = ApplicationPauseManager::Instance()) {
        // The callback holds a Ref instead of `this`, so it does nothing once the object is gone.
        engine::Ref<BotStats> self(this);
        m_resumeSubscription = pause->OnResume.Subscribe([self](float time) {
            if (BotStats* stats = self.Get()) stats->OnResume(time);
        });
    }
}

void BotStats::OnResume(float time) {
    if (engine::Time::timeScale() <= 0.0f) return;
    // A time of 2.5 intervals removes two bots, and exactly one interval removes none. The last
    // bot stays, but time still shrinks so the loop ends.
    while (time > SECONDS_PER_LOST_BOT) {
        if (foods.size() > 1) {
            if (BotFood* first = foods.front().Get()) {
                first->BeConsumed();
                // Without a loader to drop it, drop it here so the next round takes the next bot.
                Remove(*first);
            }
        }
        time -= SECONDS_PER_LOST_BOT;
    }
}
