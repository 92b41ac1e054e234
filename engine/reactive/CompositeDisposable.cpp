/*
 * Keeps handles in order of adding and disposes them together; Dispose and Clear share one release
 * path and differ only in the flag that Add checks.
 */
#include "engine/reactive/CompositeDisposable.h"

#include <utility>

namespace varno::engine {

CompositeDisposable::~CompositeDisposable() { Dispose(); }

void CompositeDisposable::Add(Subscription subscription) {
    Add(std::make_shared<Subscription>(std::move(subscription)));
}

void CompositeDisposable::Add(std::shared_ptr<IDisposable> disposable) {
    if (!disposable) return;
    if (m_disposed) {
        disposable->Dispose();
        return;
    }
    m_items.push_back(std::move(disposable));
}

void CompositeDisposable::Dispose() {
    // Set before the release, so a handle added by another's disposal is released at once instead
    // of kept.
    m_disposed = true;
    ReleaseAll();
}

void CompositeDisposable::Clear() { ReleaseAll(); }

void CompositeDisposable::ReleaseAll() {
    // Taken out first: a release may add to or clear this composite again.
    auto items = std::exchange(m_items, {});
    for (auto& item : items) item->Dispose();
}

}  // namespace varno::engine
