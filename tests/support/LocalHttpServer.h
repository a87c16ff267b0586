// LocalHttpServer: a cpp-httplib server for tests, bound to 127.0.0.1 on a port
// the system picks, serving on a thread of its own until the object goes. Add
// the routes to `server` before calling Start.
#pragma once

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no loopback port for the test server");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // Bounded: the accept loop starts within moments of the thread.
        for (int i = 0; i < 2000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int Port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    httplib::Server server;

private:
    int port_ = 0;
    std::thread thread_;
};

}  // namespace testsupport
