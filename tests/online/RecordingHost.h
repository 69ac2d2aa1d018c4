#pragma once
// A host application that writes down every call it gets, installed for one test.
#include <optional>
#include <string>
#include <vector>

#include "online/PlatformHost.h"

namespace zk::test {

class RecordingHost : public PlatformHost {
public:
    struct Calls {
        std::vector<std::string> calls;  // "Method(argument)"
        std::optional<std::string> phoneInfo;
    };

    explicit RecordingHost(Calls& into) : into_(into) {}
    bool Call(std::string_view method, std::string_view argument) override {
        into_.calls.push_back(std::string(method) + "(" + std::string(argument) + ")");
        return true;
    }
    std::optional<std::string> CallForText(std::string_view method) override {
        into_.calls.push_back(std::string(method) + "()");
        return into_.phoneInfo;
    }
    bool OpenUrl(std::string_view url) override {
        into_.calls.push_back("OpenUrl(" + std::string(url) + ")");
        return true;
    }

private:
    Calls& into_;
};

// Installs a recording host for the scope and puts the desktop's back afterwards.
class RecordingHostScope {
public:
    RecordingHostScope() { PlatformHost::Install(std::make_unique<RecordingHost>(host)); }
    ~RecordingHostScope() { PlatformHost::Install(nullptr); }
    RecordingHost::Calls host;
};

}  // namespace zk::test
