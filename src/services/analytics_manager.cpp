/*
 * Checks the analytics service in the background, then passes the game's events to it through a
 * table. Start launches the check, and Update or WaitForStartCheck hands its answer to
 * TakeStartCheckAnswer, which sets either m_service or m_unavailable. Send depends on that state:
 * without a service it drops the event, and with one it looks the event up and builds the
 * parameters. Some parameters are counters in the settings store, so sending an event can change
 * stored values.
 */
#include "services/analytics_manager.h"

#include "core/game_mode.h"
#include "core/persisted_keys.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "services/analytics_log.h"

#include <chrono>

using Event = AnalyticsManager::Event;

// No default entry sets a total or a message value, so these events carry at most a message.
// Impression_Begin with "menu" gets Ads_Context = "menu", while a message given to Accept_Policy
// is left out because that entry names no parameter for it.
std::map<Event, AnalyticsManager::EventInfo> AnalyticsManager::DefaultEventInfos() {
    std::map<Event, EventInfo> table;
    const auto add = [&](Event event, const char* name, const char* messageParam = "") {
        EventInfo info;
        info.eventName = name;
        info.messageParamName = messageParam;
        table.emplace(event, std::move(info));
    };
    add(Event::AcceptPolicy, "Accept_Policy");
    add(Event::ImpressionBegin, "Impression_Begin", "Ads_Context");
    add(Event::ImpressionEnd, "Impression_End", "Ads_Context");
    add(Event::ClickVideoBall, "Click_Video_Ball");
    add(Event::SuccessVideoBall, "Success_Video_Ball");
    add(Event::PlayMySong, "Play_My_Song");
    add(Event::StartClassicMode, "Start_classic_mode");
    add(Event::StartBattleRoyaleMode, "Start_battle_royal_mode");
    add(Event::StartTimeMode, "Start_time_mode");
    add(Event::RewardForSave, "Show_ads_for_save");
    add(Event::RewardForDoubleCoins, "Show_ads_for_double_coins");
    add(Event::RewardForWastedLife, "Show_ads_for_wasted_life");
    add(Event::RewardForNewSkin, "Show_ads_for_new_skin");
    return table;
}

std::optional<std::string> AnalyticsEventName(Event eventType) {
    // Built once from the defaults, so changes to a manager's own eventInfos don't show here.
    static const auto table = AnalyticsManager::DefaultEventInfos();
    const auto it = table.find(eventType);
    if (it == table.end()) return std::nullopt;
    return it->second.eventName;
}

AnalyticsManager* AnalyticsManager::Instance() {
    static engine::Ref<AnalyticsManager> cached;
    // A manager waiting to be destroyed counts as gone, and the scene is searched again. While
    // none is found, every call repeats that search.
    if (AnalyticsManager* live = cached.Get(); live && !live->isDestroyPending()) return live;
    engine::Scene* scene = engine::Scene::Active();
    cached = scene ? scene->FindObjectOfType<AnalyticsManager>() : nullptr;
    return cached.Get();
}

void AnalyticsManager::Log(Event eventType, const std::string& message, std::optional<std::int32_t> value) {
    if (AnalyticsManager* manager = Instance()) manager->Send(eventType, message, value);
}

void AnalyticsManager::Start() {
    // A second Start while a check is running or after a service was obtained does nothing, so the
    // start events aren't sent twice.
    if (m_check.valid() || m_service) return;
    DependencyCheck check = dependencyCheck;
    if (!check) {
        // The folder is found here, on the main thread: the check itself only touches the files.
        const std::filesystem::path folder = AnalyticsLog::DefaultFolder();
        check = [folder](std::string& status) -> std::shared_ptr<IAnalyticsService> {
            return AnalyticsLog::CheckDependencies(status, folder);
        };
    }
    // The check owns copies of what it needs; it never reaches back into this component.
    m_check = std::async(std::launch::async, [check] {
        CheckAnswer answer;
        answer.service = check(answer.status);
        return answer;
    });
}

void AnalyticsManager::Update() {
    // A zero wait only polls, so the frame never blocks on a slow disk.
    if (m_check.valid() && m_check.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        TakeStartCheckAnswer();
}

void AnalyticsManager::WaitForStartCheck() {
    if (m_check.valid()) {
        m_check.wait();
        TakeStartCheckAnswer();
    }
}

// Waits for the background task but leaves its answer unread, so a manager destroyed this early
// sends no start events.
void AnalyticsManager::OnDestroy() {
    if (m_check.valid()) m_check.wait();
}

void AnalyticsManager::TakeStartCheckAnswer() {
    // get() empties the future, so valid() turns false and neither Update nor WaitForStartCheck
    // can handle the same answer again.
    CheckAnswer answer = m_check.get();
    if (!answer.service) {
        engine::Log::Error("Analytics: could not resolve all dependencies: {}; events are not kept", answer.status);
        m_unavailable = true;
        return;
    }
    m_service = std::move(answer.service);
    m_service->LogEvent("Analytics_Ping", {});
    // With 4 stored, this start logs Open_App_5 and stores 5. A start whose check failed returns
    // above and isn't counted.
    const int opened = PersistedKeys::AnalyticOpenApp.Get() + 1;
    m_service->LogEvent("Open_App_" + std::to_string(opened), {});
    PersistedKeys::AnalyticOpenApp.Set(opened);
}

// Bypasses the table, so the name needn't belong to a known event.
void AnalyticsManager::LogEventDirectly(const std::string& eventName) {
    engine::Log::Debug("Analytics: event {}", eventName);
    if (!m_service) {
        engine::Log::Error("Analytics: the service is not initialised; '{}' is dropped", eventName);
        return;
    }
    m_service->LogEvent(eventName, {});
}

namespace {
// Returns the new count after storing it: 4 becomes 5. Each call uses up a number, even if the
// service then fails to write the event.
std::int32_t IncrementStored(const std::string& key) {
    const PersistedSetting<int> setting{key, 0};
    const int value = setting.Get() + 1;
    setting.Set(value);
    return value;
}
}  // namespace

// Parameters are added in a fixed order: total, message, message value. The early returns come
// before any counter is raised, so a dropped or unknown event leaves the stored counts alone.
void AnalyticsManager::Send(Event eventType, const std::string& message, std::optional<std::int32_t> value) {
    if (!m_service) {
        // A service that said it cannot start was reported once; its events go quietly.
        if (m_unavailable)
            engine::Log::Debug("Analytics: event {} is dropped", static_cast<int>(eventType));
        else
            engine::Log::Error("Analytics: the service is not initialised; event {} is dropped",
                               static_cast<int>(eventType));
        return;
    }
    const auto it = eventInfos.find(eventType);
    if (it == eventInfos.end()) {
        engine::Log::Error("Analytics: event {} is not in the table", static_cast<int>(eventType));
        return;
    }
    const EventInfo& info = it->second;
    std::vector<AnalyticsParameter> parameters;
    if (info.HasTotal()) {
        // The delegate wins when both sources are set, and the stored counter then stays as it is.
        const std::int32_t total =
            info.TotalValueDelegate ? info.TotalValueDelegate() : IncrementStored(info.totalPrefsKey);
        engine::Log::Debug("Analytics: {} = {}", PARAM_NAME_TOTAL, total);
        parameters.push_back({PARAM_NAME_TOTAL, std::int64_t{total}});
    }
    if (info.HasMessage() && !message.empty()) {
        engine::Log::Debug("Analytics: {} = {}", info.messageParamName, message);
        parameters.push_back({info.messageParamName, message});
    }
    if (info.HasMessageValue()) {
        // A value from the caller goes first and raises no counter. Otherwise the message text
        // picks the stored counter to raise; a message with no key there leaves the parameter out.
        std::optional<std::int32_t> messageValue = value;
        if (!messageValue)
            if (const auto key = info.messageValueIntPrefsKeys.find(message); key != info.messageValueIntPrefsKeys.end())
                messageValue = IncrementStored(key->second);
        if (messageValue) {
            engine::Log::Debug("Analytics: {} = {}", info.messageValueParamName, *messageValue);
            parameters.push_back({info.messageValueParamName, std::int64_t{*messageValue}});
        }
    }
    engine::Log::Debug("Analytics: {} with {} parameters", info.eventName, parameters.size());
    m_service->LogEvent(info.eventName, parameters);
}

Event AnalyticsStartEvent(GameMode mode) {
    switch (mode) {
        case GameMode::BattleRoyale: return Event::StartBattleRoyaleMode;
        case GameMode::TimeMode: return Event::StartTimeMode;
        case GameMode::Classic: break;
    }
    // Classic shares this return with any value outside the three modes, so a match always gets a
    // start event.
    return Event::StartClassicMode;
}
