// zephon-board: the reference leaderboard and activity server the game talks to.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/zephon-board/BoardServer.h"
#include "apps/zephon-board/SqliteStorage.h"
#include "engine/storage/DataFolder.h"

namespace {
// Set only while `server` is bound and serving, so the signal handler has nothing to stop before
// or after that.
board::BoardServer* g_server = nullptr;
void OnSignal(int) {
    if (g_server) g_server->Stop();
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"zephon-board, the reference leaderboard and activity server"};
    int port = 8610;
    std::string db;
    bool quiet = false;
    app.add_option("--port", port, "Port on 127.0.0.1 (0 picks a free one)")->check(CLI::Range(0, 65535));
    app.add_option("--db", db, "Database file (default: zephon-board.db in the data folder)");
    app.add_flag("--quiet", quiet, "No line per request");
    bool claims = false;
    app.add_flag("--claims", claims, "Print the prize claims kept (award and winner records, one JSON object a line) and exit");
    CLI11_PARSE(app, argc, argv);

    // The data folder is set up only when `--db` is absent; a given path is used as it stands.
    if (db.empty()) {
        std::string error;
        if (!engine::DataFolder::Init(std::nullopt, &error)) {
            std::fprintf(stderr, "zephon-board: cannot use the data folder: %s\n", error.c_str());
            return 1;
        }
        db = (engine::DataFolder::Get() / "zephon-board.db").string();
    }
    // Declared before `server`, which keeps a reference to it, so it is destroyed after the
    // server.
    board::SqliteStorage storage(db);
    if (!storage.Ok()) {
        std::fprintf(stderr, "zephon-board: cannot open the database %s: %s\n", db.c_str(), storage.Error().c_str());
        return 1;
    }
    // Leaves before a server is made, so no port is needed. Kinds 3 and 4 index `kActivityPaths`:
    // award and user info. Each line starts with the kind, as in `3 {...}`, and all awards come
    // before the user infos.
    if (claims) {
        // The prize office's own view: it needs the numbers to send the prizes.
        for (int kind : {3, 4})
            for (const std::string& body : storage.ActivityRecords(kind)) std::printf("%d %s\n", kind, body.c_str());
        return 0;
    }
    board::BoardConfig config;
    config.log = !quiet;
    board::BoardServer server(storage, config);
    // Loopback only: the reference server is for this machine's game and tests.
    const int bound = server.Bind("127.0.0.1", port);
    if (bound < 0) {
        std::fprintf(stderr, "zephon-board: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // The pointer must be set before the handlers are installed.
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Prints the port really bound, which differs from `port` when 0 was asked for.
    std::printf("zephon-board listening on http://127.0.0.1:%d\n", bound);
    // Run() blocks, and piped output is buffered, so without the flush a program waiting for this
    // line would not see it.
    std::fflush(stdout);
    server.Run();
    g_server = nullptr;
    return 0;
}
