#pragma once
// What the game needs from an analytics service: named events with a few integer or text
// parameters, in the order they were added. The service we ship is local (AnalyticsLog); nothing
// of this interface reaches a network.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, std::string> value;
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    /// Main thread only. Failures are the service's to report; the game never waits on them.
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
};
