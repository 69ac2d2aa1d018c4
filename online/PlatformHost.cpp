#include "online/PlatformHost.h"

#include <string>

#include "engine/core/Log.h"

namespace zk {
namespace {

std::unique_ptr<PlatformHost>& Installed() {
    static std::unique_ptr<PlatformHost> host;
    return host;
}

}  // namespace

PlatformHost& PlatformHost::Current() {
    static DesktopHost desktop;
    std::unique_ptr<PlatformHost>& host = Installed();
    return host ? *host : desktop;
}

void PlatformHost::Install(std::unique_ptr<PlatformHost> host) { Installed() = std::move(host); }

bool DesktopHost::Call(std::string_view method, std::string_view argument) {
    if (method == "OnExitGame") {
        if (!onExit) return false;
        onExit();
        return true;
    }
    if (method == "StartLevel" || method == "FailLevel" || method == "FinishLevel") {
        // The desktop keeps its level analytics in the local log only.
        engine::Log::Debug("desktop host: " + std::string(method) + " " + std::string(argument));
        return true;
    }
    // No store page and no about page of the host: the game shows its own.
    return false;
}

std::optional<std::string> DesktopHost::CallForText(std::string_view) { return std::nullopt; }

bool DesktopHost::OpenUrl(std::string_view url) {
    // No browser is started from here: the address is shown for the player to open.
    engine::Log::Info("open in a browser: " + std::string(url));
    return false;
}

}  // namespace zk
