/*
 * Keeps events in a queue and posts them in batches, one request at a time. Tick runs on engine
 * updates, sends when the deadline has passed and saves the queue if it changed. Events being sent
 * stay at the front of the queue, counted by m_inFlight, until OnAnswer finds them delivered or
 * refused for good; otherwise Retry sets a later deadline. With a queue file, pending events
 * survive a restart.
 */
#include "analytics/sdk/AmplitudeUploader.h"

#include "engine/debug/Log.h"
#include "engine/prefs/PrivateFiles.h"
#include "engine/reactive/Observable.h"
#include "engine/runtime/Engine.h"
#include "engine/web/WebClient.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

namespace varno {
namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// The host of an absolute URL, without user info or port.
std::string HostOf(const std::string& url, std::size_t afterScheme) {
    std::string rest = url.substr(afterScheme);
    // The path is cut off first, so an '@' or ':' in it is not taken for user info or a port.
    // "Localhost:8080/x" gives "localhost", and "[::1]:8080" gives "::1", whose own colons need
    // the bracket branch.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest.front() == '[') return Lower(rest.substr(1, rest.find(']') - 1));
    return Lower(rest.substr(0, rest.find(':')));
}

}  // namespace

// Fills why only when it returns false. Eight characters hold the longer scheme, and the case of
// the scheme does not matter.
bool IsAcceptableCollectionUrl(const std::string& url, std::string& why) {
    const std::string lower = Lower(url.substr(0, 8));
    if (lower.rfind("https://", 0) == 0) {
        if (HostOf(url, 8).empty()) {
            why = "it names no host";
            return false;
        }
        return true;
    }
    if (lower.rfind("http://", 0) == 0) {
        const std::string host = HostOf(url, 7);
        if (host == "127.0.0.1" || host == "localhost" || host == "::1") return true;
        why = "plain HTTP is only allowed to this machine (127.0.0.1, localhost, ::1); use HTTPS";
        return false;
    }
    why = "it is not an http:// or https:// address";
    return false;
}

// Members are initialised in declaration order, so m_settings must be declared before m_batchSize,
// which reads it. A batch size or queue limit below 1 is raised to 1, so a send has at least one
// event to take.
AmplitudeUploader::AmplitudeUploader(engine::Engine& engine, AmplitudeUploadSettings settings,
                                     std::filesystem::path queueFile)
    : m_engine(engine),
      m_settings(std::move(settings)),
      m_file(std::move(queueFile)),
      m_batchSize(std::max(1, m_settings.batchSize)) {
    m_settings.maxQueue = std::max(1, m_settings.maxQueue);
    Load();
    m_nextSend = Now() + m_settings.flushSeconds;
    // Through the reactive scheduler, whose handle may outlive the engine (the application
    // context that owns this client goes after it).
    m_hook = engine::Observable::EveryUpdate(LifetimeToken(), [this] { Tick(); });
}

AmplitudeUploader::~AmplitudeUploader() {
    // Stop the updates before the last save. A batch still in flight is also in the queue, so the
    // file keeps it and it goes again after a restart with the same insert_id.
    m_hook.Dispose();
    if (m_dirty) Save();
}

double AmplitudeUploader::Now() const { return m_engine.Time().realtimeSinceStartup; }

void AmplitudeUploader::Enqueue(Json event) {
    // The counter is saved in the queue file, so ids do not start over after a restart: device
    // "ab" with counter 7 gives "ab-7", and 8 is next.
    event["insert_id"] = event.value("device_id", std::string()) + "-" + std::to_string(m_nextId++);
    m_events.push_back(std::move(event));
    // With a limit of 100, 30 events in flight and 101 queued, index 30 goes. If the first 100 are
    // all in flight, index 100 goes, which is the event just added.
    if (m_events.size() > static_cast<std::size_t>(m_settings.maxQueue)) {
        // The oldest event not being sent goes; a batch in flight stays whole.
        const std::size_t drop = std::min(m_inFlight, m_events.size() - 1);
        m_events.erase(m_events.begin() + static_cast<std::ptrdiff_t>(drop));
        if (!m_warnedFull) {
            m_warnedFull = true;
            engine::Log::Warning("Amplitude queue is full ({} events): the oldest events are dropped",
                                 m_settings.maxQueue);
        }
    }
    m_dirty = true;
}

void AmplitudeUploader::Tick() {
    if (m_inFlight == 0 && !m_events.empty() && Now() >= m_nextSend) Send();
    // Saving here writes the file at most once per update, however many events came in.
    if (m_dirty) Save();
}

void AmplitudeUploader::Send() {
    const std::size_t count = std::min(m_events.size(), static_cast<std::size_t>(m_batchSize));
    Json body = Json::object();
    body["api_key"] = m_settings.apiKey;
    Json& events = body["events"] = Json::array();
    for (std::size_t i = 0; i < count; ++i) events.push_back(m_events[i]);
    // Set before the request is made, so OnAnswer finds the right count however soon the answer
    // comes.
    m_inFlight = count;
    // The collector answers with a few bytes of JSON: a longer answer is cut off and fails.
    constexpr std::size_t kMaxAnswerBytes = 64u << 10;
    auto request = m_engine.Get<engine::WebClient>().Post(
        m_settings.url, body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json",
        m_settings.timeoutSeconds, {}, kMaxAnswerBytes);
    request->OnCompleted([self = engine::Ref<AmplitudeUploader>(this)](engine::WebRequest& answer) {
        if (AmplitudeUploader* uploader = self.Get()) uploader->OnAnswer(answer);
    });
}

void AmplitudeUploader::OnAnswer(engine::WebRequest& request) {
    const std::size_t count = m_inFlight;
    m_inFlight = 0;
    const long code = request.ResponseCode();
    if (request.Succeeded()) {
        // Enqueue appends at the back and does not drop from the batch, so the first count events
        // are still the ones sent.
        m_events.erase(m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(count));
        m_failures = 0;
        m_dirty = true;
        if (m_logging) engine::Log::Info("Amplitude: {} events delivered", count);
        // More waiting: the next batch goes at once rather than after another gathering time.
        m_nextSend = m_events.empty() ? Now() + m_settings.flushSeconds : Now();
        return;
    }
    // Too large: halve and try at once, 50 events to 25 and then 12; the smaller size stays for
    // later batches. A single event that is too large falls through to the next branch and is
    // dropped, so it cannot block the queue.
    if (request.Result() == engine::WebResult::ProtocolError && code == 413 && count > 1) {
        m_batchSize = std::max(1, static_cast<int>(count / 2));
        m_nextSend = Now();
        return;
    }
    // These refusals are taken as final; 408 and 429 are passing conditions and go to Retry, as do
    // server errors and failed connections.
    if (request.Result() == engine::WebResult::ProtocolError && code >= 400 && code < 500 && code != 429 &&
        code != 408) {
        engine::Log::Error("Amplitude refused a batch of {} events (HTTP {}): they are dropped", count, code);
        m_events.erase(m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(count));
        m_dirty = true;
        m_nextSend = Now();
        return;
    }
    Retry(code ? "HTTP " + std::to_string(code) : std::string(engine::ToString(request.Result())));
}

void AmplitudeUploader::Retry(const std::string& why) {
    // The exponent uses the count before this failure: a base of 5 s gives 5, 10, 20, and a
    // maximum of 300 s cuts the seventh delay from 320.
    const double delay =
        std::min(m_settings.retryMaxSeconds, m_settings.retryBaseSeconds * std::pow(2.0, std::min(m_failures, 30)));
    ++m_failures;
    m_nextSend = Now() + delay;
    // The first failure and then every tenth: a long outage does not flood the log.
    if (m_failures == 1 || m_failures % 10 == 0)
        engine::Log::Warning("Amplitude: sending {} events failed ({}); retry {} in {:.1f} s", m_events.size(), why,
                             m_failures, delay);
}

void AmplitudeUploader::Load() {
    std::error_code error;
    if (!std::filesystem::exists(m_file, error)) return;
    std::ifstream in(m_file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json stored = Json::parse(text.str(), nullptr, false);
    const bool usable = !stored.is_discarded() && stored.is_object() && stored.contains("events") &&
                        stored["events"].is_array() && stored.value("next_id", Json()).is_number_integer();
    if (!usable) {
        // Kept aside, never overwritten: the events in it may still be recovered by hand.
        auto aside = m_file;
        aside += ".corrupt";
        std::filesystem::rename(m_file, aside, error);
        engine::Log::Error("Amplitude queue {} cannot be read; kept aside as {}", m_file.string(), aside.string());
        return;
    }
    m_nextId = std::max<std::int64_t>(1, stored["next_id"].get<std::int64_t>());
    // Entries without an id or type are skipped. The trim that follows takes the oldest events,
    // and nothing is in flight yet that it could break.
    for (auto& event : stored["events"])
        if (event.is_object() && event.contains("insert_id") && event.contains("event_type"))
            m_events.push_back(std::move(event));
    while (m_events.size() > static_cast<std::size_t>(m_settings.maxQueue)) m_events.pop_front();
}

void AmplitudeUploader::Save() {
    // Cleared even if the write fails, so a failing disk is tried again after the next change and
    // not on each update.
    m_dirty = false;
    if (m_file.empty()) return;
    Json stored = Json::object();
    stored["next_id"] = m_nextId;
    Json& events = stored["events"] = Json::array();
    for (const Json& event : m_events) events.push_back(event);
    auto temporary = m_file;
    temporary += ".tmp";
    {
        // The queued events are the player's: the file is the owner's only, made afresh.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        engine::CreatePrivateFile(temporary, ignored);
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << stored.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (!out.good()) {
            engine::Log::Error("Amplitude queue {} cannot be written", temporary.string());
            return;
        }
    }
    std::error_code error;
    // The block above has closed the stream, so its data is written out before the temporary takes
    // the queue file's place. Until then the previous file stays as it was.
    std::filesystem::rename(temporary, m_file, error);
    if (error) engine::Log::Error("Amplitude queue {} cannot be replaced: {}", m_file.string(), error.message());
}

}  // namespace varno
