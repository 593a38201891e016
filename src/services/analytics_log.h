#pragma once
// The local analytics service: every event becomes one JSON line appended to
// <data folder>/analytics/events.jsonl, and nothing is ever sent anywhere.
//
//   {"time":"2026-12-25T08:45:27Z","event":"Impression_Begin","params":{"Ads_Context":"menu"}}
//
// The file is rotated before a line would take it past the size limit: events.jsonl becomes
// events.1.jsonl, events.1 becomes events.2 and so on, and the oldest kept file is dropped, so the
// log never holds more than (keptOldFiles + 1) x maxFileBytes. A line that cannot be written whole
// (a full disk, a read-only folder) is cut back off the file, so the lines before it stay readable;
// the failure is logged once until a write succeeds again.
#include "services/analytics_service.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class AnalyticsLog final : public IAnalyticsService {
public:
    static constexpr std::uintmax_t DEFAULT_MAX_FILE_BYTES = 256 * 1024;
    static constexpr int DEFAULT_KEPT_OLD_FILES = 2;
    static constexpr const char* FILE_NAME = "events.jsonl";

    /// UTC time stamps ("2026-12-25T08:45:27Z"); tests give a fixed one.
    using Clock = std::function<std::string()>;

    AnalyticsLog(std::filesystem::path folder, std::uintmax_t maxFileBytes = DEFAULT_MAX_FILE_BYTES,
                 int keptOldFiles = DEFAULT_KEPT_OLD_FILES, Clock clock = {});

    /// The folder analytics use inside the data folder.
    static std::filesystem::path DefaultFolder();
    /// The start-up check: the folder exists (or is created) and takes a file. The service, or
    /// nothing with `status` saying why. Safe on a background thread: it touches only the files.
    static std::shared_ptr<AnalyticsLog> CheckDependencies(std::string& status,
                                                           std::filesystem::path folder = DefaultFolder());

    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

    /// The JSON line of an event (no newline). Text is escaped; bytes that are not UTF-8 become
    /// U+FFFD, so a player's text can neither break the line nor stop the log.
    static std::string Line(std::string_view time, std::string_view name,
                            const std::vector<AnalyticsParameter>& parameters);
    /// The file being written, and the rotated file n (1 = the most recent).
    std::filesystem::path CurrentFile() const { return m_folder / FILE_NAME; }
    std::filesystem::path RotatedFile(int n) const;
    /// Lines written since start (tests, the runner's report).
    int linesWritten() const { return m_linesWritten; }

private:
    bool Append(const std::string& line);
    bool RotateIfFull(std::uintmax_t incomingBytes);
    void ReportFailure(const std::string& why);

    std::filesystem::path m_folder;
    std::uintmax_t m_maxFileBytes;
    int m_keptOldFiles;
    Clock m_clock;
    bool m_failing = false;
    int m_linesWritten = 0;
};
