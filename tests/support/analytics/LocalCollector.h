#pragma once
// An event-collection endpoint on 127.0.0.1 (an ephemeral port) for the Amplitude client's
// tests: it answers POST /events with the status the test sets and, on 200, records the key
// and every event of the batch, as the real collector would count them.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace varno::testing {

class LocalCollector {
public:
    LocalCollector() {
        m_server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            res.status = status;
            if (status != 200) return;
            const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
            if (body.is_discarded() || !body.contains("events")) {
                res.status = 400;
                return;
            }
            keys.insert(body.value("api_key", std::string()));
            for (const auto& event : body["events"]) {
                ids.push_back(event.value("insert_id", std::string()));
                events.push_back(event.value("event_type", std::string()));
            }
            ++batches;
            res.set_content(R"({"code":200})", "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalCollector() {
        m_server.stop();
        m_thread.join();
    }
    LocalCollector(const LocalCollector&) = delete;
    LocalCollector& operator=(const LocalCollector&) = delete;

    int Port() const { return m_port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/events"; }
    std::size_t Count() {
        std::lock_guard lock(m_mutex);
        return ids.size();
    }

    std::atomic<int> status{200};
    // Read once the requests are answered (the server writes them under its lock).
    std::set<std::string> keys;
    std::vector<std::string> ids, events;
    int batches = 0;

private:
    httplib::Server m_server;
    std::mutex m_mutex;
    std::thread m_thread;
    int m_port = 0;
};

}  // namespace varno::testing
