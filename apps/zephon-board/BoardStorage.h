#pragma once
// What the board keeps: accounts (found by a digest of their token, never the token itself),
// scores with the request ids already counted, level logs, starts of play and activity records.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace board {

struct BoardEntry {
    std::string nick;
    std::int64_t score = 0;
    std::int64_t node = 0;  // highest level the player has won
};

struct AddScoreResult {
    std::int64_t total = 0;
    bool counted = false;  // false when the request id had been counted before
};

class BoardStorage {
public:
    virtual ~BoardStorage() = default;

    // A new account; tokenDigest is the SHA-256 of its token. Nothing on failure.
    virtual std::optional<std::int64_t> CreateAccount(const std::string& tokenDigest, const std::string& channel,
                                                      const std::string& os) = 0;
    virtual std::optional<std::int64_t> FindAccount(const std::string& tokenDigest) = 0;
    virtual bool UpdateInfo(std::int64_t account, const std::string& nick, const std::string& email) = 0;
    // Counts `score` once per (account, requestId); an empty id is always counted.
    virtual std::optional<AddScoreResult> AddScore(std::int64_t account, std::int64_t score,
                                                   const std::string& data, const std::string& requestId) = 0;
    virtual std::vector<BoardEntry> Top(int count) = 0;
    virtual std::vector<BoardEntry> RandomPlayers(int count) = 0;
    virtual bool LogLevel(std::optional<std::int64_t> account, int type, int level) = 0;
    virtual bool StartPlay(std::optional<std::int64_t> account) = 0;
    virtual bool SaveActivityRecord(int kind, const std::string& body) = 0;
    // The kept bodies of one request kind, oldest first (the prize office reads the claims).
    virtual std::vector<std::string> ActivityRecords(int kind) = 0;

    // Counts the tests and the operator read.
    virtual std::int64_t CountRows(const std::string& table) = 0;
};

}  // namespace board
