#pragma once
// The colour-egg exchange record: four offers kept in the saved record "ExchangeActivityData",
// plus the activity server's state, which lives only in memory.
#include <functional>
#include <string>
#include <vector>

#include "foundation/SingletonBase.h"
#include "player/SavedRecord.h"

namespace zk {

class ExchangeActivityData : public SingletonBase<ExchangeActivityData>, public SavedRecord {
public:
    static constexpr int kOfferCount = 4;

    // One offer, built afresh from the record on every read.
    struct DataStruct {
        bool isTrueGift = false;
        int awardId = 0;
        std::string name;
        int price = 0;
        int rest = 0;
        std::string award;
        bool isGet = false;
    };

    // Request kinds of the activity server that this record sends.
    static constexpr int kPostAwardInfoUrl = 3;
    static constexpr int kPostUserInfoUrl = 4;
    // Sends one request body of the given kind; the activity-server client fills this in. Unset,
    // a report completes at once with an empty reply, as with the activity switched off.
    static std::function<void(int kind, const std::string& body)>& RequestSender();

    ExchangeActivityData();

    bool bActivityEnabled = false;
    int iUserState = 0;
    bool bSaveAwardSuccessful = false;
    bool bSaveUserInfoSuccessful = false;
    std::vector<int> iArrServerProbability;
    std::string activityTypeData = R"({"ActivityType":"shouji"})";
    std::string awardInfoData = R"({"ActivityType":"shouji","AwardID":0})";
    std::string userInfoData = R"({"ActivityType":"shouji","AwardID":3,"UserName":"","PhoneNum":"","Address":""})";

    // Whether colour eggs are laid on the track: the platform's switch for the exchange activity,
    // read through this source (unset, the activity is on).
    static std::function<bool()>& ActivityEnabledSource();
    bool GetActivityEnable() const;
    // The chance that a colour egg laid on the track stays there, from the record's "EggChance"
    // (0.3 when it is missing or not a number from 0 to 1).
    static constexpr float kDefaultEggChance = 0.3f;
    float GetProbability();

    std::vector<DataStruct> GetItemList();
    // Stores only the taken flag, into "Item" + awardId; the stock is never written back.
    void SetItemData(const DataStruct& data);
    std::string GetTimeString();
    // The server's permission for an offer; 0 past the end of the list.
    int GetServerProbability(int index) const;
    // Reports a claimed physical prize: the award, then the player's contact number.
    void SendAwardInfo(const DataStruct& data);
    // Asks the activity server whether the activities are on and for the player's state, through
    // the sync the activities install; unset, nothing is asked.
    void InitFromServer();
    static std::function<void(ExchangeActivityData&)>& ServerSync();
};

}  // namespace zk
