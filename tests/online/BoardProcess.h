#pragma once
// The real zephon-board program on a free loopback port, for one test: started with its own
// database, its request log kept in a file, stopped (SIGTERM) when it goes.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

extern char** environ;

namespace zk::test {

class BoardProcess {
public:
    explicit BoardProcess(const std::filesystem::path& dir) : log_(dir / "board.log") {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string db = (dir / "board.db").string();
        const char* argv[] = {ZK_BOARD_BIN, "--port", "0", "--db", db.c_str(), nullptr};
        const int rc = posix_spawn(&pid_, ZK_BOARD_BIN, &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (rc != 0) {
            pid_ = -1;
            close(out[0]);
            return;
        }
        // The first line names the address it listens on.
        FILE* in = fdopen(out[0], "r");
        char line[256] = {};
        if (in && std::fgets(line, sizeof line, in)) {
            const std::string text = line;
            const auto at = text.find("http://");
            if (at != std::string::npos) base_ = text.substr(at, text.find_last_not_of("\r\n") + 1 - at);
        }
        if (in) std::fclose(in);
    }
    ~BoardProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    BoardProcess(const BoardProcess&) = delete;
    BoardProcess& operator=(const BoardProcess&) = delete;

    const std::string& Base() const { return base_; }
    // The server's own request log: one line per request it received.
    std::string Log() const {
        std::ifstream in(log_);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    int RequestsLogged() const {
        const std::string log = Log();
        int n = 0;
        for (auto at = log.find("zephon-board: "); at != std::string::npos; at = log.find("zephon-board: ", at + 1)) ++n;
        return n;
    }

private:
    std::filesystem::path log_;
    pid_t pid_ = -1;
    std::string base_;
};

}  // namespace zk::test
