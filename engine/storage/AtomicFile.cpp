/*
 * Writes go through a temporary file beside the target: WriteFileAtomic sets its mode, fills it,
 * flushes it and only then renames it over the target, so a reader finds the old content or the
 * new. Errors travel through errno, which is why clean-up steps save and restore it. Two pieces of
 * process-wide state change how writes behave: the durability flag and a one-shot simulated crash.
 * RemoveLeftoverTemps clears what an interrupted write leaves behind and depends on the same
 * naming pattern.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// With crashAfter unset no crash is armed; an empty onlyTarget matches whichever file is written
// next.
struct PendingCrashState {
    std::optional<std::size_t> crashAfter;
    std::filesystem::path onlyTarget;
};

std::atomic<bool> durableWrites{true};

// Plain state without a lock: arm it while no other thread is writing files.
PendingCrashState& PendingCrash() {
    static PendingCrashState state;
    return state;
}

// Reads errno, so call it before anything else can change it. It returns false so that callers can
// return its result directly.
bool Fail(std::string* error, const std::string& what, const std::filesystem::path& path) {
    if (error) *error = what + " " + path.string() + ": " + std::strerror(errno);
    return false;
}

// write may accept fewer bytes than asked: if 4 of 10 are taken, data moves on by 4 and the loop
// retries with 6. An interrupted call wrote nothing and is simply repeated.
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
    // Empty for a bare file name such as "save.json"; the temporary then lands in the working
    // directory, and SyncFolder opens "." for it.
    const std::filesystem::path folder = target.parent_path();
    // The temporary shares the target's folder because rename cannot cross file systems. mkstemp
    // replaces the X's in place, so the real name can be read from pattern only after the call.
    std::string pattern = (folder / (target.filename().string() + ".tmp-XXXXXX")).string();
    // mkstemp creates the file 0600, so the content is never readable by others even briefly.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return Fail(error, "cannot create temporary file for", target);
    const std::filesystem::path temp = pattern;

    // For failures while fd is still open. close and unlink may overwrite errno, and Fail needs
    // the value of the step that failed.
    auto abandon = [&](const std::string& what) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return Fail(error, what, target);
    };

    // Paths are compared as spelled, so onlyTarget must be written the same way as target. The
    // state is cleared before the partial write, so exactly one write is hit.
    if (auto& crash = PendingCrash(); crash.crashAfter && (crash.onlyTarget.empty() || crash.onlyTarget == target)) {
        const std::size_t bytes = *crash.crashAfter;
        crash = {};
        WriteAll(fd, content.data(), std::min(bytes, content.size()));
        ::close(fd);
        if (error) *error = "simulated crash while writing " + target.string();
        return false;
    }

    // fchmod is not subject to the umask, so the mode comes out exact, and it is set before the
    // rename so the target never appears with another one.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return abandon("cannot set mode of");
    if (!WriteAll(fd, content.data(), content.size())) return abandon("cannot write");
    // Read once, so the file flush and the folder flush of one write agree even if the setting
    // changes meanwhile.
    const bool durable = durableWrites.load(std::memory_order_relaxed);
    // Must precede the rename: otherwise a power loss could leave the new name pointing at data
    // that never reached the disk.
    if (durable && ::fsync(fd) != 0) return abandon("cannot flush");
    // close can still report a write error. abandon is not used here because it would close the
    // descriptor a second time.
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
    if (durable) SyncFolder(folder);
    return true;
}

void SetWritesDurable(bool durable) { durableWrites.store(durable, std::memory_order_relaxed); }

// The checks use the open descriptor, not the path, so the file examined is the file read. An
// empty file gives an empty string, not nullopt.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error,
                                         std::uintmax_t maxBytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "cannot open", file);
        return std::nullopt;
    }
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        ::close(fd);
        if (error) *error = file.string() + " " + why;
        return std::nullopt;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(std::string("cannot be examined: ") + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return refuse("is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return refuse("is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return refuse("holds " + std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                      " allowed");
    std::string text;
    // The size is only a hint for the allocation; the loop reads until end of file.
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        // The file may grow while it is read; the limit holds for what is read, too.
        if (text.size() > maxBytes) return refuse("grew past the " + std::to_string(maxBytes) + " bytes allowed");
    }
    ::close(fd);
    return text;
}

// For "settings.json" this matches "settings.json.tmp-a1B2c3" but not "settings.json.tmp-a1B2c",
// whose suffix is one short. A temporary still being written matches too, so call this before
// writing starts, as Settings::Load does.
int RemoveLeftoverTemps(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const std::string prefix = target.filename().string() + ".tmp-";
    constexpr std::size_t kSuffix = 6;  // mkstemp's XXXXXX
    std::error_code ec;
    // Names are collected first and removed afterwards, so the folder does not change under the
    // iterator.
    std::vector<std::filesystem::path> leftovers;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + kSuffix || name.compare(0, prefix.size(), prefix) != 0) continue;
        const bool alnum = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                       [](unsigned char c) { return std::isalnum(c) != 0; });
        if (alnum && it->is_regular_file(ec)) leftovers.push_back(it->path());
    }
    int removed = 0;
    for (const auto& file : leftovers)
        if (std::filesystem::remove(file, ec)) ++removed;
    return removed;
}

void SimulateCrashInNextAtomicWrite(std::size_t bytes, const std::filesystem::path& onlyTarget) {
    PendingCrash() = {bytes, onlyTarget};
}

}  // namespace engine
