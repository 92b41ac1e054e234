#pragma once
// An HTTP server on 127.0.0.1 (ephemeral port) whose answers a test sets per path: a body
// and status, optionally held back for a while. It counts the requests of each path.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace web_test {

class RouteServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
    };

    RouteServer() {
        m_server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Answer answer;
            {
                std::lock_guard lock(m_mutex);
                ++m_hits[req.path];
                if (auto it = m_routes.find(req.path); it != m_routes.end()) answer = it->second;
                else answer.status = 404;
            }
            // Sliced, so stopping the server never waits out a long delay.
            for (auto waited = std::chrono::milliseconds(0); waited < answer.delay && !m_stopping;
                 waited += std::chrono::milliseconds(10))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.status = answer.status;
            res.set_content(answer.body, "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RouteServer() {
        m_stopping = true;
        m_server.stop();
        m_thread.join();
    }

    void Set(const std::string& path, Answer answer) {
        std::lock_guard lock(m_mutex);
        m_routes[path] = std::move(answer);
    }
    int Hits(const std::string& path) const {
        std::lock_guard lock(m_mutex);
        auto it = m_hits.find(path);
        return it == m_hits.end() ? 0 : it->second;
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, Answer> m_routes;
    std::map<std::string, int> m_hits;
    std::atomic<bool> m_stopping{false};
};

}  // namespace web_test
