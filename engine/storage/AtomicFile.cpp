#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct PendingCrashState {
    std::optional<std::size_t> crashAfter;
    std::filesystem::path onlyTarget;
};

PendingCrashState& PendingCrash() {
    static PendingCrashState state;
    return state;
}

bool Fail(std::string* error, const std::string& what, const std::filesystem::path& path) {
    if (error) *error = what + " " + path.string() + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    // Makes the rename itself durable; a folder that cannot be opened is not worth failing over.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& target, std::string_view content, std::string* error,
                     std::filesystem::perms mode) {
    const std::filesystem::path folder = target.parent_path();
    std::string pattern = (folder / (target.filename().string() + ".tmp-XXXXXX")).string();
    // mkstemp creates the file 0600, so the content is never readable by others even briefly.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return Fail(error, "cannot create temporary file for", target);
    const std::filesystem::path temp = pattern;

    auto abandon = [&](const std::string& what) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return Fail(error, what, target);
    };

    if (auto& crash = PendingCrash(); crash.crashAfter && (crash.onlyTarget.empty() || crash.onlyTarget == target)) {
        const std::size_t bytes = *crash.crashAfter;
        crash = {};
        WriteAll(fd, content.data(), std::min(bytes, content.size()));
        ::close(fd);
        if (error) *error = "simulated crash while writing " + target.string();
        return false;
    }

    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return abandon("cannot set mode of");
    if (!WriteAll(fd, content.data(), content.size())) return abandon("cannot write");
    if (::fsync(fd) != 0) return abandon("cannot flush");
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return Fail(error, "cannot close", target);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return Fail(error, "cannot replace", target);
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    return std::move(text).str();
}

void SimulateCrashInNextAtomicWrite(std::size_t bytes, const std::filesystem::path& onlyTarget) {
    PendingCrash() = {bytes, onlyTarget};
}

}  // namespace engine
