#pragma once
// A cpp-httplib server on 127.0.0.1 with an ephemeral port, serving the cases the web
// tests need. "/slow" holds its answer until the test opens the gate (or the server
// stops), so time-limit and teardown cases never depend on how long a sleep takes.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace web_test {

class LocalServer {
public:
    LocalServer() {
        m_server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        m_server.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Token"), "text/plain");
        });
        m_server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
        });
        m_server.Get("/bad-gzip", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content("this is not gzip data at all", "text/plain");
        });
        m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++m_slowStarted;
            std::unique_lock lock(m_mutex);
            m_gate.wait_for(lock, std::chrono::seconds(30), [this] { return m_open; });
            res.set_content("late", "text/plain");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // One answered request means the server's worker threads all exist, so tests that
        // count threads see only their own.
        httplib::Client("127.0.0.1", m_port).Get("/hello");
    }
    ~LocalServer() {
        OpenGate();
        m_server.stop();
        m_thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int SlowStarted() const { return m_slowStarted; }
    void OpenGate() {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_gate.notify_all();
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_gate;
    bool m_open = false;
    std::atomic<int> m_slowStarted{0};
};

}  // namespace web_test
