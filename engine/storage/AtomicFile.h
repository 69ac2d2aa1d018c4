#pragma once
// Whole-file writes that never leave a half-written file: write beside the target, sync, rename over.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces `target` with `content`. On any failure the old file (if any) is left as it was and
// `error` says what went wrong; the file ends up with exactly `mode`.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view content, std::string* error = nullptr,
                     std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_write);

// Whether a write waits for the disk (the file and its folder flushed) before it counts as done.
// On by default; a run whose data folder is thrown away at exit (a balancing run, a test) turns it
// off, since no crash can lose anything it keeps. Writes stay atomic either way.
void SetWritesDurable(bool durable);

// The whole file as bytes; nothing (with a reason) if it cannot be read, is no regular file, or
// holds more than `maxBytes` (checked before anything is read, so a huge file costs nothing).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error = nullptr,
                                         std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

// Removes the temporary files that interrupted writes to `target` left beside it
// ("<target>.tmp-XXXXXX", the pattern WriteFileAtomic uses, nothing else); how many went.
int RemoveLeftoverTemps(const std::filesystem::path& target);

// Test hook: the next WriteFileAtomic (to `onlyTarget`, if given) stops after writing `bytes` bytes
// of the temporary file, as a crash at that point would: the temporary file stays behind, the
// target is never touched.
void SimulateCrashInNextAtomicWrite(std::size_t bytes, const std::filesystem::path& onlyTarget = {});

}  // namespace engine
