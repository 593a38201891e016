#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0644);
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

void Files::SimulateWriteFailure(bool fail) { g_simulateFailure = fail; }

}  // namespace engine
