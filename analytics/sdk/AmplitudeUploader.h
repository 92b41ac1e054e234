#pragma once
// Delivers Amplitude events to a collection endpoint: batched JSON over HTTP POST,
//
//   {"api_key": "<key>", "events": [{"event_type": ..., "insert_id": ..., ...}, ...]}
//
// Each event carries an insert id (the device id and a sequence number that never repeats on
// this installation), so a batch sent again after a lost answer is counted once by the
// collector. A failed send (no answer, 429, 5xx) is tried again after a backoff that doubles
// up to a limit; a batch the collector refuses as such (another 4xx) is dropped with one
// error line, since sending it again cannot succeed; 413 halves the batch. Pending events are
// bounded (the oldest go first) and kept in a file of the data folder, rewritten (whole, by
// rename) at the end of a frame that changed them, so they survive a restart. Nothing here
// waits: requests go through the engine's web client and answer on a later frame. The client
// may outlive the engine (it belongs to the application context): after that it only saves.
//
// The key is only ever written into the request body: never to the log, the journal or the
// queue file.
#include "engine/runtime/Disposable.h"
#include "engine/scene/Ref.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>

namespace varno {

namespace engine {
class Engine;
class WebRequest;
}  // namespace engine

struct AmplitudeUploadSettings {
    std::string url;     // the collection endpoint (HTTPS unless loopback)
    std::string apiKey;  // a secret
    int batchSize = 50;
    int maxQueue = 1000;
    double flushSeconds = 2.0;  // how long events gather before a batch goes
    double retryBaseSeconds = 1.0;
    double retryMaxSeconds = 60.0;
    double timeoutSeconds = 10.0;
};

// Whether `url` may receive events: https://, or http:// to a loopback host. `why` says what
// is wrong otherwise (without repeating the address, which may carry credentials).
bool IsAcceptableCollectionUrl(const std::string& url, std::string& why);

class AmplitudeUploader final : public engine::Lifetime {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* QueueFileName = "amplitude_queue.json";

    AmplitudeUploader(engine::Engine& engine, AmplitudeUploadSettings settings, std::filesystem::path queueFile);
    ~AmplitudeUploader();
    AmplitudeUploader(const AmplitudeUploader&) = delete;
    AmplitudeUploader& operator=(const AmplitudeUploader&) = delete;

    // Queues one event (its "insert_id" is set here) for the next batch.
    void Enqueue(Json event);
    // Logs each delivered batch when on.
    void SetLogging(bool on) { m_logging = on; }

    std::size_t Pending() const { return m_events.size(); }
    bool IsSending() const { return m_inFlight > 0; }
    // Makes the next batch go on the next frame, whatever the gathering time and backoff.
    void FlushSoon() { m_nextSend = 0.0; }

private:
    void Tick();
    void Send();
    void OnAnswer(engine::WebRequest& request);
    void Retry(const std::string& why);
    void Load();
    void Save();
    double Now() const;

    engine::Engine& m_engine;
    AmplitudeUploadSettings m_settings;
    std::filesystem::path m_file;
    std::deque<Json> m_events;
    std::int64_t m_nextId = 1;
    std::size_t m_inFlight = 0;  // the first m_inFlight events are being sent
    int m_batchSize;
    int m_failures = 0;
    double m_nextSend = 0.0;
    bool m_dirty = false;
    bool m_logging = false;
    bool m_warnedFull = false;
    engine::Subscription m_hook;
};

}  // namespace varno
