/*
 * Carries each handle call to the tween behind the handle's weak pointer, or drops it when that
 * tween is gone or killed. State queries and settings go through Lock, and a setting returns the
 * handle either way, so a chain goes on over a dead tween. Control calls go through Controllable,
 * which also turns away a tween that sits in a sequence. Sequence building first checks that the
 * tween really is a sequence. The template bodies live here, so the two handle types are
 * instantiated here as well.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/debug/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSequence.h"

namespace varno::engine {

template <typename Self>
std::shared_ptr<Tween> BasicTweenHandle<Self>::Lock() const {
    // An unexpired pointer is not enough: a killed tween stays in memory for as long as someone
    // still holds it, so its own flag is asked too. The returned shared_ptr keeps the tween alive
    // while the caller works on it, even if a callback drops the other owners.
    auto tween = m_tween.lock();
    return tween && tween->IsActive() ? tween : nullptr;
}

template <typename Self>
std::shared_ptr<Tween> BasicTweenHandle<Self>::Controllable(const char* what) const {
    // An inactive handle gives nullptr without a warning; only a nested tween is reported.
    auto tween = Lock();
    if (tween && tween->IsNested()) {
        Log::Warning("Tween: {} ignored, a tween inside a sequence follows its sequence", what);
        return nullptr;
    }
    return tween;
}

template <typename Self>
bool BasicTweenHandle<Self>::IsPlaying() const {
    auto tween = Lock();
    // Reads the tween's own flags, so pausing the sequence around a nested tween does not change
    // the answer.
    return tween && tween->IsPlaying();
}

template <typename Self>
bool BasicTweenHandle<Self>::IsPaused() const {
    auto tween = Lock();
    return tween && tween->IsPaused();
}

template <typename Self>
bool BasicTweenHandle<Self>::IsNested() const {
    auto tween = Lock();
    return tween && tween->IsNested();
}

template <typename Self>
double BasicTweenHandle<Self>::Duration(bool includeLoops) const {
    auto tween = Lock();
    // The delay is not counted: three loops of 2 s give 6 with includeLoops and 2 without. Endless
    // loops give infinity, so check before doing sums with the result.
    return tween ? tween->Duration(includeLoops) : 0.0;
}

template <typename Self>
double BasicTweenHandle<Self>::Elapsed(bool includeLoops) const {
    auto tween = Lock();
    return tween ? tween->Elapsed(includeLoops) : 0.0;
}

template <typename Self>
int BasicTweenHandle<Self>::CompletedLoops() const {
    auto tween = Lock();
    return tween ? tween->CompletedLoops() : 0;
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetEase(Ease ease) {
    // Setting runs the lambda before it returns, and at most once, so capturing parameters by
    // reference, and moving from them in the setters below, is sound.
    return Setting([&](Tween& tween) { tween.SetEase(ease); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetEase(EaseFunction curve) {
    // An empty function removes the custom curve, and the tween goes back to the Ease value it
    // last had.
    return Setting([&](Tween& tween) { tween.SetEase(std::move(curve)); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetDelay(float seconds) {
    return Setting([&](Tween& tween) { tween.SetDelay(seconds); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetLoops(int loops, LoopType type) {
    return Setting([&](Tween& tween) { tween.SetLoops(loops, type); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetRelative(bool relative) {
    return Setting([&](Tween& tween) { tween.SetRelative(relative); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetUpdate(bool ignoreTimeScale) {
    return Setting([&](Tween& tween) { tween.SetIgnoreTimeScale(ignoreTimeScale); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetTarget(const Component& target) {
    if (auto tween = Lock()) {
        // Both addresses are stored, so a kill by the component or by its game object finds the
        // tween.
        tween->SetTarget(&target, &target.gameObject());
        tween->SetTargetLink(target.LifetimeToken());
    }
    return self();
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetTarget(const GameObject& target) {
    if (auto tween = Lock()) {
        tween->SetTarget(&target, &target);
        tween->SetTargetLink(target.LifetimeToken());
    }
    return self();
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetTarget(const Component* target) {
    // The cast picks the const void* overload; a bare nullptr would be ambiguous between the
    // pointer overloads.
    return target ? SetTarget(*target) : SetTarget(static_cast<const void*>(nullptr));
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetTarget(const GameObject* target) {
    return target ? SetTarget(*target) : SetTarget(static_cast<const void*>(nullptr));
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetTarget(const void* target) {
    // Only the key changes. A target link made by an earlier SetTarget stays, so the tween still
    // ends with that object.
    return Setting([&](Tween& tween) { tween.SetTarget(target, nullptr); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetLink(const Component& owner) {
    // The tween has one owner link, so a later SetLink replaces it; the target's link is separate
    // and stays.
    return Setting([&](Tween& tween) { tween.SetLink(owner.LifetimeToken()); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetLink(const GameObject& owner) {
    return Setting([&](Tween& tween) { tween.SetLink(owner.LifetimeToken()); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetLink(std::weak_ptr<const void> lifetime) {
    return Setting([&](Tween& tween) { tween.SetLink(std::move(lifetime)); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::SetId(std::string id) {
    return Setting([&](Tween& tween) { tween.SetId(std::move(id)); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::OnStart(Tween::Callback callback) {
    // There is one slot for each event: a new callback replaces the old one, and an empty one
    // clears it.
    return Setting([&](Tween& tween) { tween.OnStart(std::move(callback)); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::OnUpdate(Tween::Callback callback) {
    return Setting([&](Tween& tween) { tween.OnUpdate(std::move(callback)); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::OnStepComplete(Tween::Callback callback) {
    return Setting([&](Tween& tween) { tween.OnStepComplete(std::move(callback)); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::OnComplete(Tween::Callback callback) {
    return Setting([&](Tween& tween) { tween.OnComplete(std::move(callback)); });
}

template <typename Self>
Self& BasicTweenHandle<Self>::OnKill(Tween::Callback callback) {
    return Setting([&](Tween& tween) { tween.OnKill(std::move(callback)); });
}

template <typename Self>
void BasicTweenHandle<Self>::Kill(bool complete) {
    auto tween = Controllable("Kill");
    if (!tween) return;
    // The target may have gone since the last update. This check comes before Complete and Kill
    // because both fire callbacks, which could reach the dead object.
    if (tween->TargetGone()) {
        tween->KillSilently();
        return;
    }
    // The result is ignored on purpose: endless loops have no end to jump to, and the tween is
    // then killed where it stands. If a callback has already killed it, the second Kill does
    // nothing.
    if (complete) tween->Complete();
    tween->Kill();
}

template <typename Self>
bool BasicTweenHandle<Self>::Complete() {
    auto tween = Controllable("Complete");
    if (!tween) return false;
    if (tween->TargetGone()) {
        tween->KillSilently();
        return false;
    }
    // On endless loops the tween is left running. Otherwise the jump fires what remains: an
    // unstarted tween with a 0.5 s delay and three 1 s loops goes to 3.5 and fires OnStart,
    // OnUpdate, OnStepComplete three times and OnComplete, before Kill fires OnKill.
    if (!tween->Complete()) return false;
    tween->Kill();
    return true;
}

template <typename Self>
void BasicTweenHandle<Self>::Pause() {
    if (auto tween = Controllable("Pause")) tween->Pause();
}

template <typename Self>
void BasicTweenHandle<Self>::Play() {
    if (auto tween = Controllable("Play")) tween->Play();
}

template <typename Self>
void BasicTweenHandle<Self>::TogglePause() {
    if (auto tween = Controllable("TogglePause")) tween->IsPaused() ? tween->Play() : tween->Pause();
}

// The header declares these extern, so other files link against the copies made here. A further
// handle type needs its own line in both places.
template class BasicTweenHandle<TweenHandle>;
template class BasicTweenHandle<SequenceHandle>;

namespace {

// Gives nullptr for a null tween and for one that is not a sequence, which a SequenceHandle can
// hold since its constructor takes any Tween. Building calls then do nothing.
TweenSequence* AsSequence(const std::shared_ptr<Tween>& tween) { return dynamic_cast<TweenSequence*>(tween.get()); }

}  // namespace

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // An inactive argument handle locks to nullptr, and that is what the sequence receives.
    if (auto* sequence = AsSequence(Lock())) sequence->Append(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (auto* sequence = AsSequence(Lock())) sequence->Join(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, const TweenHandle& tween) {
    if (auto* sequence = AsSequence(Lock())) sequence->Insert(time, tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::Prepend(const TweenHandle& tween) {
    if (auto* sequence = AsSequence(Lock())) sequence->Prepend(tween.Lock());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto* sequence = AsSequence(Lock())) sequence->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (auto* sequence = AsSequence(Lock())) sequence->PrependInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(Tween::Callback callback) {
    // Without a live sequence the callback is dropped and never runs.
    if (auto* sequence = AsSequence(Lock())) sequence->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float time, Tween::Callback callback) {
    if (auto* sequence = AsSequence(Lock())) sequence->InsertCallback(time, std::move(callback));
    return *this;
}

}  // namespace varno::engine
