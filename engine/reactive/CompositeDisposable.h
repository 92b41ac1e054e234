#pragma once
// Holds many subscription handles and releases them together. Once disposed it stays
// disposed: anything added later is released at once, so an owner that is already gone
// never keeps a late subscription alive. Clear releases what is held but stays usable.
#include "engine/runtime/Disposable.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace varno::engine {

class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() override;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    void Add(Subscription subscription);
    void Add(std::shared_ptr<IDisposable> disposable);

    // Releases everything in the order it was added.
    void Dispose() override;
    void Clear();

    std::size_t Count() const { return m_items.size(); }
    bool IsDisposed() const { return m_disposed; }

private:
    void ReleaseAll();

    std::vector<std::shared_ptr<IDisposable>> m_items;
    bool m_disposed = false;
};

}  // namespace varno::engine
