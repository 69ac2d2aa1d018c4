#pragma once
// BoardStorage in one SQLite file (WAL journal). One connection behind a mutex: the server's
// threads take turns, which SQLite would make them do anyway for writes.
#include <memory>
#include <mutex>
#include <string>

#include "apps/zephon-board/BoardStorage.h"

struct sqlite3;

namespace board {

class SqliteStorage : public BoardStorage {
public:
    // Opens (creating if needed) the database; Ok() says whether it worked and Error() why not.
    explicit SqliteStorage(const std::string& file);
    ~SqliteStorage() override;

    bool Ok() const { return db_ != nullptr; }
    const std::string& Error() const { return error_; }

    std::optional<std::int64_t> CreateAccount(const std::string& tokenDigest, const std::string& channel,
                                              const std::string& os) override;
    std::optional<std::int64_t> FindAccount(const std::string& tokenDigest) override;
    bool UpdateInfo(std::int64_t account, const std::string& nick, const std::string& email) override;
    std::optional<AddScoreResult> AddScore(std::int64_t account, std::int64_t score, const std::string& data,
                                           const std::string& requestId) override;
    std::vector<BoardEntry> Top(int count) override;
    std::vector<BoardEntry> RandomPlayers(int count) override;
    bool LogLevel(std::optional<std::int64_t> account, int type, int level) override;
    bool StartPlay(std::optional<std::int64_t> account) override;
    bool SaveActivityRecord(int kind, const std::string& body) override;
    std::vector<std::string> ActivityRecords(int kind) override;
    std::int64_t CountRows(const std::string& table) override;

private:
    bool Exec(const char* sql);
    std::vector<BoardEntry> Entries(const char* sql, int count);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string error_;
};

}  // namespace board
