#include "engine/reactive/ReactiveScheduler.h"

#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cmath>

namespace varno::engine {
namespace {
// Frame times are sums of float steps; without a tolerance a timer due at exactly the end
// of a frame could slip to the next one.
constexpr double kTimeTolerance = 1e-7;
constexpr int kFrameStreamOrder = 100;  // after per-frame component calls (order 0)
constexpr int kTimerOrder = 0;          // after the main-thread dispatcher (order -100)

double SanitizedSeconds(double seconds) { return seconds > 0.0 ? seconds : 0.0; }  // also maps NaN to 0
}  // namespace

ReactiveScheduler::ReactiveScheduler(Engine& engine) : m_engine(engine) {
    auto& loop = engine.Loop();
    m_updateHook = loop.AddScopedHook(FramePhase::Update, "reactive frame streams", [this] { RunFrameStreams(); },
                                      kFrameStreamOrder);
    m_dispatchHook = loop.AddScopedHook(FramePhase::Dispatch, "reactive timers", [this] { RunTimers(); }, kTimerOrder);
}

ReactiveScheduler::~ReactiveScheduler() {
    m_updateHook.Dispose();
    m_dispatchHook.Dispose();
    // Handles still held elsewhere see their entries as ended.
    for (auto* list : {&m_frameStreams, &m_timers})
        for (auto& entry : *list) entry->alive = false;
}

Subscription ReactiveScheduler::EveryUpdate(Callback callback, std::optional<OwnerToken> owner) {
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    entry->owner = std::move(owner);
    entry->repeat = true;
    return Add(m_frameStreams, std::move(entry));
}

Subscription ReactiveScheduler::NextFrame(Callback callback, std::optional<OwnerToken> owner) {
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    entry->owner = std::move(owner);
    return Add(m_frameStreams, std::move(entry));
}

Subscription ReactiveScheduler::Timer(double seconds, Callback callback, bool ignoreTimeScale,
                                      std::optional<OwnerToken> owner) {
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    entry->owner = std::move(owner);
    entry->ignoreTimeScale = ignoreTimeScale;
    entry->start = Now(ignoreTimeScale);
    entry->due = entry->start + SanitizedSeconds(seconds);
    return Add(m_timers, std::move(entry));
}

Subscription ReactiveScheduler::Interval(double seconds, Callback callback, bool ignoreTimeScale,
                                         std::optional<OwnerToken> owner) {
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    entry->owner = std::move(owner);
    entry->repeat = true;
    entry->ignoreTimeScale = ignoreTimeScale;
    entry->start = Now(ignoreTimeScale);
    entry->period = SanitizedSeconds(seconds);
    entry->dueIndex = 1;
    entry->due = entry->start + entry->period;
    return Add(m_timers, std::move(entry));
}

Subscription ReactiveScheduler::Add(std::vector<EntryPtr>& list, EntryPtr entry) {
    if (!entry->callback || (entry->owner && entry->owner->expired())) return {};
    entry->startFrame = m_engine.Time().frameCount;
    std::weak_ptr<Entry> weak = entry;
    list.push_back(std::move(entry));
    return Subscription([weak] {
        auto e = weak.lock();
        if (!e) return;
        e->alive = false;
        // Let go of the callback's captures now, unless it is the one running (it is
        // dropped when it returns).
        if (!e->running) e->callback = nullptr;
    });
}

bool ReactiveScheduler::Call(Entry& entry, const char* what) {
    if (entry.owner && entry.owner->expired()) entry.alive = false;
    if (!entry.alive) return false;
    entry.running = true;
    SafeInvoke(what, entry.callback);
    entry.running = false;
    return entry.alive;
}

void ReactiveScheduler::RunFrameStreams() {
    const auto frame = m_engine.Time().frameCount;
    // Callbacks may start or end streams: the pass walks a copy. A nested pass (a callback
    // that ticks the loop) finds the buffer in use and copies for itself.
    std::vector<EntryPtr> nested;
    std::vector<EntryPtr>& snapshot = m_frameStreamsPass.empty() ? m_frameStreamsPass : nested;
    snapshot.assign(m_frameStreams.begin(), m_frameStreams.end());
    for (auto& entry : snapshot) {
        if (!entry->alive || entry->startFrame >= frame) continue;
        if (Call(*entry, "frame stream") && !entry->repeat) entry->alive = false;
    }
    snapshot.clear();
    Compact(m_frameStreams);
}

void ReactiveScheduler::RunTimers() {
    const auto frame = m_engine.Time().frameCount;
    std::vector<EntryPtr> nested;
    std::vector<EntryPtr>& snapshot = m_timersPass.empty() ? m_timersPass : nested;
    snapshot.assign(m_timers.begin(), m_timers.end());
    for (auto& entry : snapshot) {
        if (!entry->alive || entry->startFrame >= frame) continue;
        const double now = Now(entry->ignoreTimeScale);
        if (entry->owner && entry->owner->expired()) {
            entry->alive = false;
            continue;
        }
        if (now + kTimeTolerance < entry->due) continue;
        if (entry->repeat && entry->period > 0.0) {
            // The next multiple of the period after now; periods missed in a long frame merge.
            const auto passed = static_cast<std::int64_t>(
                std::floor((now + kTimeTolerance - entry->start) / entry->period));
            entry->dueIndex = std::max(entry->dueIndex, passed) + 1;
            entry->due = entry->start + static_cast<double>(entry->dueIndex) * entry->period;
        }
        if (Call(*entry, "timer") && !entry->repeat) entry->alive = false;
    }
    snapshot.clear();
    Compact(m_timers);
}

double ReactiveScheduler::Now(bool ignoreTimeScale) const {
    const auto& time = m_engine.Time();
    return ignoreTimeScale ? time.unscaledTime : time.time;
}

void ReactiveScheduler::Compact(std::vector<EntryPtr>& list) {
    std::erase_if(list, [](const EntryPtr& e) {
        if (e->alive) return false;
        e->callback = nullptr;
        return true;
    });
}

std::size_t ReactiveScheduler::FrameStreamCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_frameStreams.begin(), m_frameStreams.end(), [](const EntryPtr& e) { return e->alive; }));
}

std::size_t ReactiveScheduler::TimerCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const EntryPtr& e) { return e->alive; }));
}

}  // namespace varno::engine
