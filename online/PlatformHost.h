#pragma once
// The host application the game runs inside: methods of its activity called by name. The desktop
// has no host application; DesktopHost answers in its place.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zk {

class PlatformHost {
public:
    virtual ~PlatformHost() = default;
    // Calls the host method with one text argument; false when the host has no such method.
    virtual bool Call(std::string_view method, std::string_view argument) = 0;
    // A method that answers with text; nothing when the host has no such method.
    virtual std::optional<std::string> CallForText(std::string_view method) = 0;
    // Opens a web page in the system's browser; false when it could not.
    virtual bool OpenUrl(std::string_view url) = 0;

    // The host in use: the installed one, else the desktop's.
    static PlatformHost& Current();
    // Replaces the host (nullptr: back to the desktop's).
    static void Install(std::unique_ptr<PlatformHost> host);
};

// The desktop stands in for the host: exit quits the game, analytics stay on this machine, and
// there is no store page or device information to give.
class DesktopHost : public PlatformHost {
public:
    // What "OnExitGame" does; the composition root sets it to the game's own quit.
    static inline std::function<void()> onExit;

    bool Call(std::string_view method, std::string_view argument) override;
    std::optional<std::string> CallForText(std::string_view method) override;
    bool OpenUrl(std::string_view url) override;
};

}  // namespace zk
