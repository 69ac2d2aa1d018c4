#pragma once
// The reference leaderboard and activity server: the game's "Services/Talvex.aspx" protocol
// (GET, JSON replies) and the five activity requests (POST of JSON bodies), over cpp-httplib.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/zephon-board/BoardStorage.h"

namespace httplib {
class Server;
}

namespace board {

inline constexpr const char* kTalvexPath = "/Services/Talvex.aspx";
// Indexed by activity request kind: phone info, data state, user state, award, user info.
inline constexpr std::array<const char*, 5> kActivityPaths{
    "/Activity/PostPhoneInfo", "/Activity/GetDataStateInfo", "/Activity/GetUserState",
    "/Activity/PostAwardInfo", "/Activity/PostUserInfo"};

// The prize wheel's activity type; its award ids are sector indices.
inline constexpr const char* kWheelActivity = "ZhuanPan";
inline constexpr std::int64_t kMaxPrizeId = 1000000;

struct BoardConfig {
    std::string gameId = "10000";
    // Prize weights handed to the wheel (one per sector); the user state -1 tells it to use them.
    std::vector<int> prizeWeights{30, 20, 15, 12, 10, 8, 4, 1};
    bool log = true;  // one line per request on stderr: path, function, result code; never a value
};

class BoardServer {
public:
    explicit BoardServer(BoardStorage& storage, BoardConfig config = {});
    ~BoardServer();
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    // Binds host:port (0 picks a free port); the port bound, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop; false if nothing was bound.
    bool Run();
    void Stop();

    using Params = std::multimap<std::string, std::string>;
    // The protocol without sockets: the JSON reply text to one Talvex request.
    std::string Talvex(const Params& params);
    // The reply to one activity request of `kind`; `status` is the HTTP status to send.
    std::string Activity(int kind, const std::string& body, int& status);

private:
    BoardStorage& storage_;
    BoardConfig config_;
    std::unique_ptr<httplib::Server> http_;
    bool bound_ = false;
};

// 32 random lower-case hex characters from the system's entropy source.
std::string NewToken();

}  // namespace board
