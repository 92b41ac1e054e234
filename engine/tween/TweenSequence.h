#pragma once
// TweenSequence: a timeline of tweens, intervals and callbacks that plays as one tween.
//
// Building (before it starts): Append puts a tween after everything so far, Join runs it
// with the last appended or joined one, Insert places it at a time; intervals push what
// follows later, PrependInterval pushes everything already there. A nested tween keeps its
// own delay, ease and loops inside its slot (endless loops play once there). Callbacks fire
// when playback passes their time going forward; a sequence playing backwards (Yoyo) shows
// its tweens backwards and fires no callbacks. Sequences use a linear ease unless set.
//
// A sequence whose nested tween loses its target is killed silently as a whole, like a
// single tween would be: its callbacks usually belong to the same dead object.
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace varno::engine {

class TweenSequence final : public Tween {
public:
    TweenSequence();
    ~TweenSequence() override;

    // False (with a warning) when the tween cannot join: already started, killed, nested
    // elsewhere, this sequence itself or one of its parents, or this sequence has started.
    bool Append(const std::shared_ptr<Tween>& tween);
    bool Join(const std::shared_ptr<Tween>& tween);
    bool Insert(double time, const std::shared_ptr<Tween>& tween);
    bool Prepend(const std::shared_ptr<Tween>& tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void AppendCallback(Callback callback);
    void InsertCallback(double time, Callback callback);

    std::size_t Count() const { return m_entries.size(); }

protected:
    void Render(const Playhead& from, const Playhead& to) override;
    void OnKilled(bool silently) override;
    bool NestedTargetGone() const override;

private:
    struct Entry {
        double at = 0.0;
        std::shared_ptr<Tween> tween;  // or a callback
        Callback callback;
        double Length() const { return tween ? tween->FullDuration() : 0.0; }
    };

    bool CanEdit(const char* what) const;
    bool Adopt(const std::shared_ptr<Tween>& tween, const char* what);
    void Place(Entry entry);
    double TimelineAt(const Playhead& head) const;
    // Walks the timeline from the cursor to `time`, showing the nested tweens on the way.
    void WalkTo(double time);
    void WalkForward(double from, double to, bool includeFrom);
    void WalkBackward(double to);

    std::vector<Entry> m_entries;  // by start time, then in the order placed
    double m_lastPlaced = 0.0;     // where Join puts a tween
    double m_cursor = 0.0;         // timeline position shown last
    bool m_cursorFresh = true;     // nothing at the cursor has been passed yet
};

}  // namespace varno::engine
