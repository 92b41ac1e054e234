/*
 * Plays a list of tweens and callbacks as a single tween. The building calls pass CanEdit or
 * Adopt, then change the entry list and the duration, which together form the timeline. During
 * playback Render turns a playhead into a timeline position and WalkTo moves a cursor there,
 * sending nested tweens along with GoTo and firing the callbacks passed going forward. Killing the
 * sequence kills its nested tweens too.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/debug/Log.h"

#include <algorithm>

namespace varno::engine {
namespace {

// Absorbs rounding in summed times: a callback placed at 0.1 + 0.2 (slightly above 0.3) still
// counts as reached when the walk stops at 0.3.
constexpr double kTimeTolerance = 1e-6;
// Plays walked one by one within a single update. A very short looping sequence in a long
// frame would otherwise walk thousands of plays; beyond this the middle ones are skipped
// (its own OnStepComplete still counts every one).
constexpr int kMaxPlaysWalkedPerUpdate = 64;

}  // namespace

TweenSequence::TweenSequence() : Tween(0.0) {
    SetEase(Ease::Linear);
    SetNests();
}

TweenSequence::~TweenSequence() = default;

bool TweenSequence::CanEdit(const char* what) const {
    if (!IsActive() || IsStarted() || IsNested()) {
        Log::Warning("Tween sequence: {} ignored, the sequence has {}", what,
                     !IsActive() ? "been killed" : IsStarted() ? "already started" : "joined another sequence");
        return false;
    }
    return true;
}

bool TweenSequence::Adopt(const std::shared_ptr<Tween>& tween, const char* what) {
    if (!CanEdit(what)) return false;
    const char* refusal = nullptr;
    if (!tween || !tween->IsActive())
        refusal = "the tween is no longer active";
    else if (tween->IsNested())
        refusal = "the tween is already in a sequence";
    else if (tween->IsStarted())
        refusal = "the tween has already started";
    for (const Tween* t = this; t && !refusal; t = t->Parent())
        if (t == tween.get()) refusal = "a sequence cannot contain itself";
    if (refusal) {
        Log::Warning("Tween sequence: {} ignored, {}", what, refusal);
        return false;
    }
    // An endless tween has no finite slot length, so its loops are cut to one. The full duration
    // is refreshed at once because Prepend and Entry::Length read it next.
    if (tween->Loops() == kInfiniteLoops && tween->Duration(false) > 0.0) {
        Log::Warning("Tween sequence: a tween with endless loops plays once inside a sequence");
        tween->m_loops = 1;
        tween->RefreshFullDuration();
    }
    tween->m_parent = this;
    return true;
}

// upper_bound inserts after entries with the same start, so equal times keep the order they were
// placed in. The end is taken before the move, which empties the entry. The duration only grows:
// half a second inserted at 1 into a 3 second sequence leaves it at 3.
void TweenSequence::Place(Entry entry) {
    auto pos = std::upper_bound(m_entries.begin(), m_entries.end(), entry.at,
                                [](double at, const Entry& e) { return at < e.at; });
    double end = entry.at + entry.Length();
    m_lastPlaced = entry.at;
    m_entries.insert(pos, std::move(entry));
    SetDuration(std::max(Duration(false), end));
}

bool TweenSequence::Append(const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween, "Append")) return false;
    Place({Duration(false), tween, nullptr});
    return true;
}

bool TweenSequence::Join(const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween, "Join")) return false;
    Place({m_lastPlaced, tween, nullptr});
    return true;
}

bool TweenSequence::Insert(double time, const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween, "Insert")) return false;
    Place({std::max(0.0, time), tween, nullptr});
    return true;
}

bool TweenSequence::Prepend(const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween, "Prepend")) return false;
    // Every entry shifts by the same length, so the list stays sorted. Prepending 1.5 seconds to
    // entries at 0 and 2 moves them to 1.5 and 3.5 and frees the slot at 0.
    double length = tween->FullDuration();
    for (auto& e : m_entries) e.at += length;
    SetDuration(Duration(false) + length);
    Place({0.0, tween, nullptr});
    return true;
}

void TweenSequence::AppendInterval(double seconds) {
    if (!CanEdit("AppendInterval")) return;
    // A Join right after an interval starts where the interval starts, not where it ends.
    m_lastPlaced = Duration(false);
    SetDuration(Duration(false) + std::max(0.0, seconds));
}

void TweenSequence::PrependInterval(double seconds) {
    if (!CanEdit("PrependInterval")) return;
    seconds = std::max(0.0, seconds);
    for (auto& e : m_entries) e.at += seconds;
    m_lastPlaced += seconds;
    SetDuration(Duration(false) + seconds);
}

void TweenSequence::AppendCallback(Callback callback) {
    // An empty callback must not enter the list: WalkForward takes an entry without a callback for
    // a tween and dereferences it.
    if (!CanEdit("AppendCallback") || !callback) return;
    Place({Duration(false), nullptr, std::move(callback)});
}

void TweenSequence::InsertCallback(double time, Callback callback) {
    if (!CanEdit("InsertCallback") || !callback) return;
    Place({std::max(0.0, time), nullptr, std::move(callback)});
}

bool TweenSequence::NestedTargetGone() const {
    return std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.tween && e.tween->TargetGone(); });
}

double TweenSequence::TimelineAt(const Playhead& head) const {
    const double length = Duration(false);
    // Clamped, so an overshooting ease stops at the ends: a share of 1.1 over 4 seconds gives 4,
    // not 4.4.
    return std::clamp(static_cast<double>(EasedProgress(head)) * length, 0.0, length);
}

void TweenSequence::Render(const Playhead& from, const Playhead& to) {
    const double target = TimelineAt(to);
    if (to.loop > from.loop) {
        // Finish each play that was left, then begin the next one where it begins.
        const double length = Duration(false);
        // Going from play 2 to play 100 starts the walk at 36 and finishes plays 36 to 99, which
        // is 64 of them.
        int loop = std::max(from.loop, to.loop - kMaxPlaysWalkedPerUpdate);
        for (; loop < to.loop; ++loop) {
            WalkTo(PlaysBackward(loop) ? 0.0 : length);
            if (!IsActive()) return;
            if (GetLoopType() != LoopType::Yoyo) WalkTo(0.0);  // a restart rewinds every tween
            if (!IsActive()) return;
        }
    }
    WalkTo(target);
}

void TweenSequence::WalkTo(double time) {
    // An equal time counts as forward, so a first walk to 0 still fires callbacks placed at 0.
    // Later passes leave out the cursor position itself: a callback at 0.5 fires on the step
    // ending there and not on the one starting there.
    if (time >= m_cursor) {
        WalkForward(m_cursor, time, m_cursorFresh);
        m_cursorFresh = false;
    } else {
        WalkBackward(time);
        if (time <= 0.0) m_cursorFresh = true;  // the next forward pass fires callbacks at 0 again
    }
    m_cursor = time;
}

void TweenSequence::WalkForward(double from, double to, bool includeFrom) {
    // The size and IsActive are read again each round, since a callback may kill the sequence and
    // empty the list.
    for (std::size_t i = 0; i < m_entries.size() && IsActive(); ++i) {
        Entry& e = m_entries[i];
        if (e.callback) {
            bool reached = e.at <= to + kTimeTolerance;
            bool ahead = includeFrom ? e.at + kTimeTolerance >= from : e.at > from + kTimeTolerance;
            if (reached && ahead) {
                Callback call = e.callback;  // a copy: the callback may drop this sequence's entries
                Fire(call, "sequence callback");
            }
            continue;
        }
        if (to + kTimeTolerance < e.at) continue;  // not reached yet
        double local = std::clamp(to - e.at, 0.0, e.Length());
        // A finished tween stays clamped at its length and is skipped here. The IsStarted test
        // lets a tween that has not begun get its first GoTo even at local time 0.
        if (e.tween->IsStarted() && e.tween->Time() == local) continue;
        auto tween = e.tween;  // a callback on the way may kill this sequence and drop its entries
        tween->GoTo(local);
    }
}

void TweenSequence::WalkBackward(double to) {
    // Last entry first, so when two tweens move the same value the earlier one writes last and its
    // older value stays. Tweens never started have nothing to undo.
    for (std::size_t i = m_entries.size(); i-- > 0 && IsActive();) {
        Entry& e = m_entries[i];
        if (!e.tween || !e.tween->IsStarted()) continue;
        double local = std::clamp(to - e.at, 0.0, e.Length());
        auto tween = e.tween;
        if (tween->Time() != local) tween->GoTo(local);
    }
}

void TweenSequence::OnKilled(bool silently) {
    // The list is taken out before any kill, so callbacks fired by Kill find the sequence empty
    // while the local copy keeps the tweens alive.
    auto entries = std::move(m_entries);
    m_entries.clear();
    for (auto& e : entries) {
        if (!e.tween) continue;
        if (silently)
            e.tween->KillSilently();
        else
            e.tween->Kill();
    }
}

}  // namespace varno::engine
