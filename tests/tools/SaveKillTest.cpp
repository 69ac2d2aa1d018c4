// Kills a process that saves the player record in a loop at random moments, hundreds of times,
// and checks that every next start loads the save itself, holding either the last confirmed level
// or the one being saved when the kill came: never the backup, never the default.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 300;
constexpr unsigned kSeed = 20240611;

// One run of the child with its stdout on a pipe.
class Child {
public:
    Child(const fs::path& folder, long saves) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            const std::string count = std::to_string(saves);
            ::execl(ZK_SAVE_LOOP, ZK_SAVE_LOOP, folder.c_str(), count.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
    }
    ~Child() {
        if (pid_ > 0 && !reaped_) Kill();
        if (out_) std::fclose(out_);
    }
    bool Started() const { return pid_ > 0 && out_; }

    // The next line, without its line feed; false at the end of the output.
    bool Next(std::string& line) {
        char* buf = nullptr;
        std::size_t size = 0;
        const ssize_t n = ::getline(&buf, &size, out_);
        if (n > 0) line.assign(buf, static_cast<std::size_t>(n) - (buf[n - 1] == '\n' ? 1 : 0));
        std::free(buf);
        return n > 0;
    }
    int Kill() {
        ::kill(pid_, SIGKILL);
        return Wait();
    }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    bool reaped_ = false;
};

struct Loaded {
    int level = -1;
    std::string source;
    int warnings = -1;
};

Loaded ParseLoaded(const std::string& line) {
    Loaded loaded;
    std::istringstream in(line);
    std::string word;
    in >> word >> loaded.level >> loaded.source >> loaded.warnings;
    return loaded;
}

// Reads "saved N" lines (skipping log lines), keeping the last N; stops after `count` or at the end.
int ReadSaves(Child& child, int& confirmed, int count) {
    std::string line;
    int seen = 0;
    while ((count < 0 || seen < count) && child.Next(line)) {
        if (line.rfind("saved ", 0) != 0) continue;
        confirmed = std::stoi(line.substr(6));
        ++seen;
    }
    return seen;
}

int CountFiles(const fs::path& folder, const std::string& part) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace

TEST(SaveKill, EveryStartAfterAKillLoadsTheLastOrTheInFlightSave) {
    zk::test::TempDir dir;
    std::ofstream(dir.Path() / "machine-id") << "00112233445566778899aabbccddeeff\n";

    int confirmed = 0;
    {
        Child first(dir.Path(), 1);  // the first start makes the save; then one more, confirmed
        ASSERT_TRUE(first.Started());
        ReadSaves(first, confirmed, -1);
        ASSERT_EQ(first.Wait(), 0);
        ASSERT_EQ(confirmed, 2);
    }

    std::mt19937 random(kSeed);
    int loadsChecked = 0;
    int killedMidRun = 0;
    int inFlightKept = 0;  // starts that found the save the kill interrupted already in place
    for (int kill = 0; kill < kKills; ++kill) {
        Child child(dir.Path(), -1);
        ASSERT_TRUE(child.Started());
        std::string line;
        // Kills during start-up count too: then no "loaded" line comes.
        const bool waitForStart = random() % 8 != 0;
        if (waitForStart) {
            while (child.Next(line) && line.rfind("loaded ", 0) != 0) {}
            const Loaded loaded = ParseLoaded(line);
            ASSERT_EQ(loaded.source, "save") << "start " << kill << ": " << line;
            ASSERT_EQ(loaded.warnings, 0) << "start " << kill << ": " << line;
            ASSERT_TRUE(loaded.level == confirmed || loaded.level == confirmed + 1)
                << "start " << kill << " loaded " << loaded.level << ", last confirmed " << confirmed;
            inFlightKept += loaded.level == confirmed + 1;
            confirmed = loaded.level;
            ++loadsChecked;
            ReadSaves(child, confirmed, static_cast<int>(random() % 4));
        }
        // A random moment inside whatever the child is doing now; the seed fixes the choices.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        const int status = child.Kill();
        ReadSaves(child, confirmed, -1);  // what it confirmed before it died
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "start " << kill << " ended by itself";
        ++killedMidRun;
    }

    Child last(dir.Path(), 0);
    ASSERT_TRUE(last.Started());
    std::string line;
    while (last.Next(line) && line.rfind("loaded ", 0) != 0) {}
    const Loaded loaded = ParseLoaded(line);
    EXPECT_EQ(loaded.source, "save") << line;
    EXPECT_TRUE(loaded.level == confirmed || loaded.level == confirmed + 1) << line << ", confirmed " << confirmed;
    ++loadsChecked;
    EXPECT_EQ(last.Wait(), 0);

    EXPECT_EQ(CountFiles(dir.Path(), ".bad"), 0);   // nothing was ever set aside
    EXPECT_EQ(CountFiles(dir.Path(), ".tmp-"), 0);  // the last start removed what the kills left
    std::printf("save kill test: %d kills, %d loads checked, %d of them found the interrupted save in place, "
                "last level %d\n",
                killedMidRun, loadsChecked, inFlightKept, loaded.level);
    RecordProperty("kills", killedMidRun);
    RecordProperty("loads_checked", loadsChecked);
}
