/*
 * Keeps accounts, scores, level logs, starts and activity bodies in SQLite tables through one
 * shared connection. The constructor opens the file and creates the tables, and leaves `db_` null
 * if a step fails, so callers check Ok() before anything else. Each storage call then takes
 * `mutex_`, prepares a short-lived Statement, binds its values and steps it. Holding the mutex for
 * the whole call also keeps the connection-wide change count and last row id tied to the caller's
 * own statement. AddScore is the one method that groups several writes into a transaction.
 */
#include "apps/zephon-board/SqliteStorage.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>

namespace board {

namespace {

// One prepared statement, finalised when it goes.
class Statement {
public:
    // A failed prepare leaves `stmt_` null. Step() then reports SQLITE_ERROR, so callers need only
    // test the result of Step().
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return stmt_ != nullptr; }
    // Parameter numbers start at 1, while the column numbers of Int() and Text() start at 0.
    // Returning the statement lets binds be chained.
    Statement& Bind(int i, std::int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so `v` may be a temporary that is gone
    // before Step().
    Statement& Bind(int i, const std::string& v) {
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& BindNull(int i) {
        sqlite3_bind_null(stmt_, i);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    // SQLite's pointer holds only until the next step or finalise, hence the copy. NULL reads as
    // an empty string.
    std::string Text(int col) const {
        const auto* p = sqlite3_column_text(stmt_, col);
        return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(stmt_, col)) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Run at every open, so each statement must be harmless on a database that already has the tables;
// a column added here would not reach an existing file. The UNIQUE digest makes a second account
// with the same token fail and gives FindAccount its index. `accounts_by_score` has the same order
// as Top(). `account` may be NULL in `level_logs` and `starts`, for play without an account.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    token_digest TEXT NOT NULL UNIQUE,
    nick TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '',
    channel TEXT NOT NULL DEFAULT '',
    os TEXT NOT NULL DEFAULT '',
    score INTEGER NOT NULL DEFAULT 0,
    node INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS accounts_by_score ON accounts(score DESC, id);
CREATE TABLE IF NOT EXISTS score_requests (
    account INTEGER NOT NULL, request_id TEXT NOT NULL, PRIMARY KEY (account, request_id));
CREATE TABLE IF NOT EXISTS scores (
    id INTEGER PRIMARY KEY, account INTEGER NOT NULL, amount INTEGER NOT NULL, data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS level_logs (
    id INTEGER PRIMARY KEY, account INTEGER, type INTEGER NOT NULL, level INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS starts (id INTEGER PRIMARY KEY, account INTEGER);
CREATE TABLE IF NOT EXISTS activity_records (id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, body TEXT NOT NULL);
)sql";

}  // namespace

SqliteStorage::SqliteStorage(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message belongs to that
        // handle, so it is copied before the close.
        error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // Waits up to five seconds for a lock held by another process, such as a `--claims` run beside
    // the server, before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // WAL lets readers go on while a score is written; NORMAL sync is safe with WAL.
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=NORMAL;") || !Exec(kSchema)) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

SqliteStorage::~SqliteStorage() { sqlite3_close(db_); }

// Takes no lock itself: `mutex_` is not recursive and AddScore already holds it when calling here.
// On failure the text is kept in `error_`.
bool SqliteStorage::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error_ = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::optional<std::int64_t> SqliteStorage::CreateAccount(const std::string& tokenDigest, const std::string& channel,
                                                        const std::string& os) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "INSERT INTO accounts(token_digest, channel, os) VALUES(?, ?, ?)");
    s.Bind(1, tokenDigest).Bind(2, channel).Bind(3, os);
    if (s.Step() != SQLITE_DONE) return std::nullopt;
    // `id` is the table's INTEGER PRIMARY KEY, so the last row id is the new account's id.
    return sqlite3_last_insert_rowid(db_);
}

std::optional<std::int64_t> SqliteStorage::FindAccount(const std::string& tokenDigest) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT id FROM accounts WHERE token_digest = ?");
    s.Bind(1, tokenDigest);
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    return s.Int(0);
}

bool SqliteStorage::UpdateInfo(std::int64_t account, const std::string& nick, const std::string& email) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "UPDATE accounts SET nick = ?, email = ? WHERE id = ?");
    s.Bind(1, nick).Bind(2, email).Bind(3, account);
    // An UPDATE that matches no row still ends in SQLITE_DONE; the change count tells an unknown
    // account apart. Writing the same nick and email again counts as one change, so it succeeds.
    return s.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

// The request id, the new score and its history row are committed together or not at all. With a
// score of 100, adding 50 under id "a" returns 150 and counted; sending "a" again adds nothing and
// returns 150, not counted.
std::optional<AddScoreResult> SqliteStorage::AddScore(std::int64_t account, std::int64_t score,
                                                      const std::string& data, const std::string& requestId) {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock now, so any wait for another process happens before the first
    // change.
    if (!Exec("BEGIN IMMEDIATE")) return std::nullopt;
    auto fail = [this]() -> std::optional<AddScoreResult> {
        Exec("ROLLBACK");
        return std::nullopt;
    };
    AddScoreResult result;
    result.counted = true;
    if (!requestId.empty()) {
        Statement seen(db_, "INSERT OR IGNORE INTO score_requests(account, request_id) VALUES(?, ?)");
        seen.Bind(1, account).Bind(2, requestId);
        if (seen.Step() != SQLITE_DONE) return fail();
        // OR IGNORE turns a repeated (account, request id) pair into zero changed rows instead of
        // an error.
        result.counted = sqlite3_changes(db_) == 1;
    }
    if (result.counted) {
        Statement add(db_, "UPDATE accounts SET score = score + ? WHERE id = ?");
        add.Bind(1, score).Bind(2, account);
        if (add.Step() != SQLITE_DONE) return fail();
        Statement keep(db_, "INSERT INTO scores(account, amount, data) VALUES(?, ?, ?)");
        keep.Bind(1, account).Bind(2, score).Bind(3, data);
        if (keep.Step() != SQLITE_DONE) return fail();
    }
    Statement total(db_, "SELECT score FROM accounts WHERE id = ?");
    total.Bind(1, account);
    // For an unknown account the UPDATE above changed nothing yet still succeeded. The missing row
    // shows up here, and the rollback removes the request id and history row just written.
    if (total.Step() != SQLITE_ROW) return fail();
    result.total = total.Int(0);
    if (!Exec("COMMIT")) return fail();
    return result;
}

// `sql` must select nick, score and node in that order and take the row limit as its only
// parameter.
std::vector<BoardEntry> SqliteStorage::Entries(const char* sql, int count) {
    std::lock_guard lock(mutex_);
    std::vector<BoardEntry> out;
    Statement s(db_, sql);
    s.Bind(1, count);
    while (s.Step() == SQLITE_ROW) out.push_back({s.Text(0), s.Int(1), s.Int(2)});
    return out;
}

std::vector<BoardEntry> SqliteStorage::Top(int count) {
    // Equal scores are ordered by id, so ties keep a stable place: accounts 3 and 7, both on 500,
    // list 3 first.
    return Entries("SELECT nick, score, node FROM accounts ORDER BY score DESC, id LIMIT ?", count);
}

std::vector<BoardEntry> SqliteStorage::RandomPlayers(int count) {
    return Entries("SELECT nick, score, node FROM accounts ORDER BY random() LIMIT ?", count);
}

bool SqliteStorage::LogLevel(std::optional<std::int64_t> account, int type, int level) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "INSERT INTO level_logs(account, type, level) VALUES(?, ?, ?)");
    if (account) s.Bind(1, *account); else s.BindNull(1);
    s.Bind(2, type).Bind(3, level);
    if (s.Step() != SQLITE_DONE) return false;
    constexpr int kWin = 2;
    if (account && type == kWin) {
        // The two-argument max() keeps the highest level won: with node 12, winning level 5 leaves
        // 12 and winning 13 makes it 13.
        Statement node(db_, "UPDATE accounts SET node = max(node, ?) WHERE id = ?");
        node.Bind(1, level).Bind(2, *account);
        return node.Step() == SQLITE_DONE;
    }
    return true;
}

bool SqliteStorage::StartPlay(std::optional<std::int64_t> account) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "INSERT INTO starts(account) VALUES(?)");
    if (account) s.Bind(1, *account); else s.BindNull(1);
    return s.Step() == SQLITE_DONE;
}

bool SqliteStorage::SaveActivityRecord(int kind, const std::string& body) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "INSERT INTO activity_records(kind, body) VALUES(?, ?)");
    s.Bind(1, kind).Bind(2, body);
    return s.Step() == SQLITE_DONE;
}

std::vector<std::string> SqliteStorage::ActivityRecords(int kind) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT body FROM activity_records WHERE kind = ? ORDER BY id");
    s.Bind(1, kind);
    std::vector<std::string> bodies;
    while (s.Step() == SQLITE_ROW) bodies.push_back(s.Text(0));
    return bodies;
}

std::int64_t SqliteStorage::CountRows(const std::string& table) {
    // A table name cannot be a bound parameter, so it is spliced into the SQL, and only from this
    // list. Other names give -1, as does a failed query. A new table must be added here to be
    // countable.
    static constexpr std::array<const char*, 6> kTables{"accounts", "score_requests", "scores",
                                                        "level_logs", "starts", "activity_records"};
    for (const char* known : kTables) {
        if (table != known) continue;
        std::lock_guard lock(mutex_);
        Statement s(db_, (std::string("SELECT count(*) FROM ") + known).c_str());
        return s.Step() == SQLITE_ROW ? s.Int(0) : -1;
    }
    return -1;
}

}  // namespace board
