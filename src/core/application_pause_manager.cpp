/*
 * Turns focus changes into one pause and one resume event per absence, with a flag that drops
 * repeated losses and unmatched returns. The manager is cached on lookup and searched for again
 * once it is gone or about to be destroyed.
 */
#include "core/application_pause_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"

namespace {
engine::Ref<ApplicationPauseManager>& Cached() {
    static engine::Ref<ApplicationPauseManager> cached;
    return cached;
}
}  // namespace

ApplicationPauseManager* ApplicationPauseManager::Instance() {
    if (ApplicationPauseManager* m = Cached().Get(); m && !m->isDestroyPending()) return m;
    engine::Scene* scene = engine::Scene::Active();
    // With no active scene the cache is emptied and the caller gets null.
    Cached() = scene ? scene->FindObjectOfType<ApplicationPauseManager>() : nullptr;
    return Cached().Get();
}

void ApplicationPauseManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        if (m_paused) return;
        // Set before OnPause runs, so a handler that causes a second loss report is ignored.
        m_paused = true;
        m_pausedAt = engine::Time::realtimeSinceStartupAsDouble();
        timeWhenPaused = static_cast<float>(m_pausedAt);
        OnPause.Invoke();
        engine::Log::Info("App Pause: pause now.");
        return;
    }
    if (!m_paused) return;
    m_paused = false;
    // In double: after days of uptime a float clock no longer resolves fractions of a second.
    const float away = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble() - m_pausedAt);
    OnResume.Invoke(away);
    engine::Log::Info("App Pause: back after {:.2f} sec.", away);
}
