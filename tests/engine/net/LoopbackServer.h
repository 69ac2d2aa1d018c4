#pragma once
// A cpp-httplib server on a free loopback port, run on its own thread for one test. The test
// sets its routes before Start; the server stops when it goes.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace zk::test {

class LoopbackServer {
public:
    httplib::Server http;

    // One request per connection: a kept-alive one would hold a worker (and Stop) for seconds.
    LoopbackServer() { http.set_keep_alive_max_count(1); }
    ~LoopbackServer() { Stop(); }

    // Binds and starts serving; the port, or -1.
    int Start() {
        port_ = http.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return -1;
        thread_ = std::thread([this] { http.listen_after_bind(); });
        // Until the thread runs, stop() would find nothing to stop and the join would hang.
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return port_;
    }
    void Stop() {
        http.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Port() const { return port_; }

private:
    int port_ = -1;
    std::thread thread_;
};

// A port that nothing listens on: bound once, then closed.
inline int ClosedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace zk::test
