#pragma once
// The game's analytics events: a fixed table of the events the game knows, their names for the
// service and their optional parameters ("Total", a message text, a message value).
//
// Start-up asks the service to check its dependencies on a background task. That task touches
// nothing but its own answer (the service handle or a status); the main thread picks the answer
// up in the next frame, keeps the handle and sends the start events ("Analytics_Ping", then
// "Open_App_<n>" with n the stored count of starts plus one), so the settings store is only ever
// used from the main thread. Until then every event is dropped with an error line; once the check
// has failed (a data folder that takes no file), events are dropped quietly.
#include "engine/scene/component.h"
#include "services/analytics_service.h"

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AnalyticsManager final : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AnalyticsManager";
    static constexpr const char* PARAM_NAME_TOTAL = "Total";

    /// The values are the table's keys: never renumber them.
    enum class Event : std::int32_t {
        Undefined = 0,
        AcceptPolicy = 1,
        ImpressionBegin = 2,
        ImpressionEnd = 3,
        ClickVideoBall = 4,
        SuccessVideoBall = 5,
        PlayMySong = 6,
        StartClassicMode = 7,
        StartBattleRoyaleMode = 8,
        StartTimeMode = 9,
        RewardForSave = 10,
        RewardForDoubleCoins = 11,
        RewardForWastedLife = 12,
        RewardForNewSkin = 13,
    };

    struct EventInfo {
        std::string eventName;
        std::function<std::int32_t()> TotalValueDelegate;
        std::string totalPrefsKey;
        std::string messageParamName;
        std::string messageValueParamName;
        std::map<std::string, std::string> messageValueIntPrefsKeys;

        bool HasTotal() const { return static_cast<bool>(TotalValueDelegate) || !totalPrefsKey.empty(); }
        bool HasMessage() const { return !messageParamName.empty(); }
        bool HasMessageValue() const { return !messageValueParamName.empty(); }
    };

    /// The start-up check: the service, or nothing with `status` saying why. Runs on a
    /// background thread.
    using DependencyCheck = std::function<std::shared_ptr<IAnalyticsService>(std::string& status)>;

    /// The live manager, found in the scene on first use; nullptr when there is none.
    static AnalyticsManager* Instance();
    /// Sends through the live manager; without one the event is dropped (a scene with no
    /// analytics, such as a test's).
    static void Log(Event eventType, const std::string& message = {}, std::optional<std::int32_t> value = {});

    /// The game's table (Undefined has no entry).
    static std::map<Event, EventInfo> DefaultEventInfos();
    std::map<Event, EventInfo> eventInfos = DefaultEventInfos();
    /// The check used at start; the local log in the data folder unless replaced (tests).
    DependencyCheck dependencyCheck;

    void LogEvent(Event eventType) { Send(eventType, {}, std::nullopt); }
    void LogEvent(Event eventType, const std::string& message) { Send(eventType, message, std::nullopt); }
    void LogEvent(Event eventType, std::int32_t value) { Send(eventType, {}, value); }
    void LogEvent(Event eventType, const std::string& message, std::int32_t value) { Send(eventType, message, value); }
    /// Sends an event by name with no parameters (debugging aid).
    void LogEventDirectly(const std::string& eventName);

    bool IsReady() const { return static_cast<bool>(m_service); }
    /// Blocks until the start-up check has answered, then handles the answer as the next frame
    /// would (tests and the runner's orderly start).
    void WaitForStartCheck();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Send(Event eventType, const std::string& message, std::optional<std::int32_t> value);
    void TakeStartCheckAnswer();

    struct CheckAnswer {
        std::shared_ptr<IAnalyticsService> service;
        std::string status;
    };
    std::future<CheckAnswer> m_check;
    std::shared_ptr<IAnalyticsService> m_service;
    bool m_unavailable = false;
};

/// The service's name of an event, or nothing for one missing from the game's table.
std::optional<std::string> AnalyticsEventName(AnalyticsManager::Event eventType);

enum class GameMode : std::int32_t;
/// The event of a match started from the main menu in that mode.
AnalyticsManager::Event AnalyticsStartEvent(GameMode mode);
