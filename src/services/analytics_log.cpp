/*
 * Turns each event into one JSON line and appends it to the current file. LogEvent formats the
 * line, then Append makes room through RotateIfFull before AppendWhole writes it, so a line is
 * never split across two files. A failure in either step goes to ReportFailure and the event is
 * dropped without a retry. The file is opened and closed for each line, so between calls only the
 * failure flag and the line count change.
 */
#include "services/analytics_log.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Writes all of `data` or nothing: a short write is cut back to where the file ended before,
// so a full disk never leaves half a line for the next one to be glued to.
bool AppendWhole(const fs::path& file, const std::string& data, std::string& why) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // The end is noted before the first write, as it is the length the file is cut back to if a
    // later write fails.
    const off_t before = ::lseek(fd, 0, SEEK_END);
    std::size_t done = 0;
    while (done < data.size()) {
        // A write may take fewer bytes than asked, so each pass goes on from `done`; one
        // interrupted by a signal before it wrote anything is repeated.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing was written";
            if (before >= 0 && ::ftruncate(fd, before) != 0) why += " (and the partial line could not be removed)";
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

// A negative count of old files is taken as 0, which makes rotation delete the full file. An empty
// clock falls back to UtcNow, so m_clock can be called without a check.
AnalyticsLog::AnalyticsLog(fs::path folder, std::uintmax_t maxFileBytes, int keptOldFiles, Clock clock)
    : m_folder(std::move(folder)),
      m_maxFileBytes(maxFileBytes),
      m_keptOldFiles(keptOldFiles < 0 ? 0 : keptOldFiles),
      m_clock(clock ? std::move(clock) : Clock(UtcNow)) {}

fs::path AnalyticsLog::DefaultFolder() { return engine::Files::DataFolder() / "analytics"; }

std::shared_ptr<AnalyticsLog> AnalyticsLog::CheckDependencies(std::string& status, fs::path folder) {
    std::string why;
    if (!engine::Files::CheckWritableFolder(folder, &why)) {
        status = why.empty() ? folder.string() + ": cannot be written" : why;
        return nullptr;
    }
    status = "Available";
    return std::make_shared<AnalyticsLog>(std::move(folder));
}

fs::path AnalyticsLog::RotatedFile(int n) const {
    return m_folder / ("events." + std::to_string(n) + ".jsonl");
}

std::string AnalyticsLog::Line(std::string_view time, std::string_view name,
                               const std::vector<AnalyticsParameter>& parameters) {
    // Ordered, so the parameters read in the order the event gave them.
    nlohmann::ordered_json line;
    line["time"] = time;
    line["event"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
    line["params"] = std::move(params);
    // Indent -1 keeps the object on one line, which the one-event-per-line format depends on. The
    // replace handler matters because the default one throws on invalid UTF-8.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsLog::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    if (Append(Line(m_clock(), name, parameters) + "\n")) ++m_linesWritten;
}

bool AnalyticsLog::RotateIfFull(std::uintmax_t incomingBytes) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(CurrentFile(), ec);
    // A file that has no size yet needs no rotation. The limit itself still fits: with 262144
    // bytes allowed and 262000 used, a line of 144 bytes stays and one of 145 rotates.
    if (ec || size == 0 || size + incomingBytes <= m_maxFileBytes) return true;
    if (m_keptOldFiles == 0) {
        fs::remove(CurrentFile(), ec);
        return !ec;
    }
    fs::remove(RotatedFile(m_keptOldFiles), ec);
    // Runs from the oldest down so that each target name is already free. With 2 kept, events.2 is
    // removed, events.1 becomes events.2, and the current file then becomes events.1; gaps in the
    // sequence are skipped.
    for (int n = m_keptOldFiles - 1; n >= 1; --n) {
        if (!fs::exists(RotatedFile(n), ec)) continue;
        fs::rename(RotatedFile(n), RotatedFile(n + 1), ec);
        if (ec) return false;
    }
    fs::rename(CurrentFile(), RotatedFile(1), ec);
    return !ec;
}

bool AnalyticsLog::Append(const std::string& line) {
    if (!RotateIfFull(line.size())) {
        ReportFailure(m_folder.string() + ": the full event log could not be rotated");
        return false;
    }
    std::string why;
    if (!AppendWhole(CurrentFile(), line, why)) {
        ReportFailure(CurrentFile().string() + ": " + why);
        return false;
    }
    // Re-arms the warning, so the next failure after a good write is logged again.
    m_failing = false;
    return true;
}

void AnalyticsLog::ReportFailure(const std::string& why) {
    if (m_failing) return;
    m_failing = true;
    engine::Log::Warning("Analytics: events are not kept ({}); play goes on", why);
}
