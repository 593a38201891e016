#include "engine/platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <mutex>
#include <random>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

std::atomic<bool> g_simulateFailure{false};

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool WriteFully(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; failure here is not worth reporting, the file is in place.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr std::string_view kTemporaryMarker = ".tmp-";

std::uint64_t TemporaryNonce() {
    static std::mutex mutex;
    static std::mt19937_64 generator{(std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}() ^
                                     static_cast<std::uint64_t>(::getpid())};
    const std::lock_guard lock(mutex);
    return generator();
}

// The writer's process id in a temporary file name "<target>.tmp-<pid>-<nonce>", or nothing when
// the name is not one of ours.
std::optional<pid_t> TemporaryOwner(const std::string& name) {
    const std::size_t at = name.rfind(kTemporaryMarker);
    if (at == std::string::npos || at == 0) return std::nullopt;
    const char* begin = name.c_str() + at + kTemporaryMarker.size();
    const char* end = name.c_str() + name.size();
    long long pid = 0;
    auto [ptr, ec] = std::from_chars(begin, end, pid);
    if (ec != std::errc() || ptr == begin || ptr == end || *ptr != '-' || pid <= 0) return std::nullopt;
    return static_cast<pid_t>(pid);
}

// Writes are synchronous, so no temporary file of this process is in flight between writes; one
// of another process is in flight only while that process lives.
bool WriterIsGone(pid_t pid) { return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH); }

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

void Files::SetDataFolder(std::filesystem::path folder) { Override() = std::move(folder); }

std::filesystem::path Files::DataFolder() {
    if (!Override().empty()) return Override();
    return DefaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path Files::DefaultDataFolder(const char* xdgDataHome, const char* home) {
    // An XDG path must be absolute to count; a relative one is ignored, as the XDG rules say.
    if (xdgDataHome && *xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "gobblehog";
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "gobblehog";
    return std::filesystem::path(".gobblehog");
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SetError(error, Errno("cannot open"));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        SetError(error, "read error");
        return std::nullopt;
    }
    return text.str();
}

bool Files::WriteAtomic(const std::filesystem::path& file, std::string_view content, std::string* error) {
    // The name holds the process id (so a sweep can tell a dead writer's file) and a random part:
    // a process that always gets the same id (in a container) must not meet its predecessor's
    // leftovers. A name that is taken anyway is simply replaced by another.
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = file;
        temp += fmt::format("{}{}-{:016x}", kTemporaryMarker, ::getpid(), TemporaryNonce());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        SetError(error, Errno(("cannot create " + temp.string()).c_str()));
        return false;
    }
    std::string problem;
    if (!WriteFully(fd, content))
        problem = Errno("write failed");
    else if (::fsync(fd) != 0)
        problem = Errno("flush to disk failed");
    if (::close(fd) != 0 && problem.empty()) problem = Errno("close failed");
    if (problem.empty() && g_simulateFailure) problem = "simulated write failure";
    if (problem.empty() && ::rename(temp.c_str(), file.c_str()) != 0)
        problem = Errno(("cannot replace " + file.string()).c_str());
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        SetError(error, problem);
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

bool Files::CreateFolder(const std::filesystem::path& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        SetError(error, "cannot create folder " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool Files::CheckWritableFolder(const std::filesystem::path& folder, std::string* error) {
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
        SetError(error, folder.string() + " is not a folder");
        return false;
    }
    std::string why;
    if (!CreateFolder(folder, &why)) {
        SetError(error, folder.string() + " cannot be created: " + why);
        return false;
    }
    // Permissions alone do not say it (root, read-only mounts): write a probe file and remove it.
    const std::filesystem::path probe = folder / ".write-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        SetError(error, Errno((folder.string() + " is not writable").c_str()));
        return false;
    }
    ::close(fd);
    std::filesystem::remove(probe, ec);
    return true;
}

std::optional<std::filesystem::path> Files::SetAside(const std::filesystem::path& file, std::string* error) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + TimeStamp();
    // Never set aside over an earlier bad copy.
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file;
        aside += ".corrupt-" + TimeStamp() + "-" + std::to_string(n);
    }
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        SetError(error, Errno(("cannot rename " + file.string()).c_str()));
        return std::nullopt;
    }
    return aside;
}

int Files::SweepStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<pid_t> owner = TemporaryOwner(name);
        if (!owner || !WriterIsGone(*owner)) continue;
        std::error_code removeError;
        if (it->is_regular_file(removeError) && std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

void Files::SimulateWriteFailure(bool fail) { g_simulateFailure = fail; }

}  // namespace engine
