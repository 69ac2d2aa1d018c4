#pragma once
// The game's client for its own web service: the player's account, scores, top lists and level
// logs over "Services/Talvex.aspx". Every request waits for the player's consent and a configured
// server; without either it fails at once and the game goes on.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "foundation/SingletonBase.h"

namespace zk {

enum class ReleaseCIPI { CHPlay = 1, Amazon = 2, WindowStore = 3, MoboMarket = 4, Slideme = 5, Appslib = 6, Getjar = 7 };
enum class LogLevelType { start_level = 1, win_level = 2, lose_level = 3 };

struct TopUserInMap {
    std::string nick;
    int node = 0;
};

class AndroidPackage : public SingletonBase<AndroidPackage> {
public:
    struct KeyDefine {
        static constexpr const char* requestKeyFunction = "f";
        static constexpr const char* requestKeyNick = "n";
        static constexpr const char* requestKeyEmail = "ema";
        static constexpr const char* requestKeyGameId = "gid";
        static constexpr const char* requestKeyToken = "t";
        static constexpr const char* requestKeyScore = "s";
        static constexpr const char* requestKeyData = "dt";
        static constexpr const char* requestTotalData = "rtd";
        static constexpr const char* requestKeyCPID = "cpid";
        static constexpr const char* fGetTop3 = "t3";
        static constexpr const char* fGetTopWarZone = "twz";
        static constexpr const char* fGetRandomUserInGame = "ruig";
        static constexpr const char* fRegister = "r";
        static constexpr const char* fAddScore = "as";
        static constexpr const char* fUpdateInfo = "ud";
        static constexpr const char* fStartPlayGame = "spg";
        static constexpr const char* fLogLevel = "fll";
        static constexpr const char* retResult = "rr";
        static constexpr const char* retCode = "rc";
        static constexpr const char* retData = "data";
        static constexpr const char* jKeyMessage = "msg";
        static constexpr const char* jKeyTop3 = "t3";
        static constexpr const char* jKeyTop = "top";
        static constexpr const char* jKeyNick = "n";
        static constexpr const char* jKeyScore = "s";
        static constexpr const char* jKeyToken = "t";
        static constexpr const char* jKeyData = "d";
        static constexpr const char* jKeyNode = "node";
        static constexpr const char* codeInvalidToken = "iv";
        static constexpr const char* jKeyLogType = "lt";
        static constexpr const char* jKeyLogLevel = "ll";
        // Sent with each add-score so that a resend after a lost reply is counted once.
        static constexpr const char* requestKeyRequestId = "rid";
    };

    static constexpr const char* kTokenKey = "___lastLoginToken_";
    static constexpr const char* kPendingScoreKey = "___nextSumitScore_";
    // The add-score sent but not confirmed: its request id and amount, resent as they are.
    static constexpr const char* kSentScoreIdKey = "___sentSumitScoreId_";
    static constexpr const char* kSentScoreAmountKey = "___sentSumitScoreAmount_";
    static constexpr const char* kScoreSerialKey = "___sumitScoreSerial_";
    static constexpr const char* kServicePath = "/Services/Talvex.aspx?gid=10000";
    // Failure codes of the client itself (the service's own are "iv" and the like).
    static constexpr const char* kCodeOffline = "offline";
    static constexpr const char* kCodeNoConsent = "noconsent";
    static constexpr const char* kCodeBadReply = "badreply";

    using FailedCallback = std::function<void(const std::string& code, const std::string& message)>;

    int releaseCIPI = static_cast<int>(ReleaseCIPI::CHPlay);
    bool isDebug = false;
    std::string errorString;
    bool isUseAnalytic = false;
    bool isUsePushService = false;
    std::vector<TopUserInMap> lstTopUserInMap;

    AndroidPackage();
    ~AndroidPackage();

    void LBRegister(std::function<void()> onSuccess, FailedCallback onFailed);
    void LBAddScore(int score, const std::string& additionalData, std::function<void()> onSuccess,
                    FailedCallback onFailed);
    void LBGetTop(std::function<void(const engine::json::Value& top)> onSuccess, FailedCallback onFailed,
                  int totalData);
    void LBUpdateInfo(const std::string& nick, const std::string& email,
                      std::function<void(const std::string& nick)> onSuccess, FailedCallback onFailed);
    void LBGetRandomUserInGame(std::function<void(const std::vector<TopUserInMap>&)> onSuccess,
                               FailedCallback onFailed, int totalData);
    void LogLevel(LogLevelType logLevelType, int level);
    // GETs `url` (http or https only) as it is and hands over the reply parsed as a JSON object.
    void DownloadFile(const std::string& url, std::function<void(const engine::json::Value&)> onSuccess,
                      FailedCallback onFailed);
    void StartPlayGame();
    // Registers or reports the start of play, and tells the activity server this start; before
    // consent it waits, and runs on the first frame after consent is given.
    void ProcessFirstTimeEnterGame();

    // "offline" when no server is set, else "online": what the online screens show.
    std::string StatusText() const;
    bool Online() const;
    std::string GetServiceUrl() const;
    std::string currentCIPIParam() const;
    static std::string ChannelText(int releaseCIPI);
    static const char* OsText();

    // Called once a frame by the online hook: starts what was waiting for consent.
    void OnFrame();

private:
    using Params = std::vector<std::pair<std::string, std::string>>;
    // Checks and uses a success reply's data: "" when it was used, else what is wrong with it.
    using DataCallback = std::function<std::string(const engine::json::Value& data)>;
    // answered: the service replied (so it did not count an add-score), as opposed to a lost reply.
    using FailureCallback = std::function<void(const std::string& code, const std::string& message, bool answered)>;

    struct Waiter {
        std::function<void()> onSuccess;
        FailedCallback onFailed;
    };

    void CallWebService(const char* function, const Params& params, DataCallback onSuccess, FailureCallback onFailed);
    void Send(const char* function, const std::string& service, const Params& params, DataCallback onSuccess,
              FailureCallback onFailed);
    void OnReply(const std::string& function, const engine::HttpReply& reply, const DataCallback& onSuccess,
                 const FailureCallback& onFailed);
    void BadReply(const std::string& function, const std::string& what, const FailureCallback& onFailed);
    void FinishRegister(bool ok, const std::string& code, const std::string& message);
    void SendScore();
    void SubmitScore();
    void FinishScore(bool ok, const std::string& code, const std::string& message, std::size_t waiters);

    void Track(engine::HttpRequest request, std::function<void(const engine::HttpReply&)> done);

    std::map<std::uint64_t, engine::HttpHandle> inFlight_;
    std::uint64_t nextCall_ = 1;
    bool registering_ = false;
    std::vector<Waiter> registerWaiters_;
    bool scoreInFlight_ = false;
    std::vector<Waiter> scoreWaiters_;
    std::string scoreData_;
    bool firstEntryWaiting_ = false;
    bool offlineReported_ = false;
};

}  // namespace zk
