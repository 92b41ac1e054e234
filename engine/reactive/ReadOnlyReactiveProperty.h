#pragma once
// A read-only property that follows a source property, either mirroring it or holding a
// value computed from it. It notifies only when its own value changes, so a selector that
// maps several source values to one result stays quiet between them. The source may be
// destroyed first: the view then keeps its last value.
#include "engine/reactive/ReactiveProperty.h"

#include <functional>
#include <type_traits>

namespace varno::engine {

template <typename T>
class ReadOnlyReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    using typename IReadOnlyReactiveProperty<T>::Observer;
    using IReadOnlyReactiveProperty<T>::Subscribe;

    explicit ReadOnlyReactiveProperty(IReadOnlyReactiveProperty<T>& source)
        : m_value(source.Value()),
          m_source(source.Subscribe([this](const T& v) { m_value.SetValue(v); }, false)) {}

    template <typename S>
    ReadOnlyReactiveProperty(IReadOnlyReactiveProperty<S>& source,
                             std::type_identity_t<std::function<T(const S&)>> selector)
        : m_value(selector(source.Value())),
          m_source(source.Subscribe([this, selector](const S& v) { m_value.SetValue(selector(v)); }, false)) {}

    ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
    ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;

    const T& Value() const override { return m_value.Value(); }
    Subscription Subscribe(Observer observer, bool notifyCurrent) override {
        return m_value.Subscribe(std::move(observer), notifyCurrent);
    }

private:
    ReactiveProperty<T> m_value;  // declared before m_source: the source subscription writes into it
    Subscription m_source;
};

}  // namespace varno::engine
