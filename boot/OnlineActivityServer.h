#pragma once
// The activities' server, reached through the game's web client: the configured server answers
// the activity requests; with none set the activities say they are offline.
#include "activities/ActivityServer.h"

namespace zk {

class OnlineActivityServer : public ActivityServer {
public:
    bool IsAvailable() const override;
    void Send(UrlType type, const engine::json::Value& body, ActivityCallback done) override;
};

}  // namespace zk
