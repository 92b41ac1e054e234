#pragma once
// One marked field of a configuration asset, type-erased: its key and marker, its
// current value (as a value and as JSON text), and parse-and-set from remote text.
// The start-up mapping and the inspection tools work through these.
#include "core/remote-configs/RemoteField.h"
#include "core/remote-configs/RemoteValueJson.h"

#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>

namespace varno {

// Which hand tools see a field: public ones on every type, non-public ones only on the
// type that declares them (so a derived asset's listing leaves out its bases' private
// fields). The start-up mapping visits every marked field whatever its access.
enum class RemoteFieldAccess { Public, NonPublic };

class RemoteFieldBinding {
public:
    virtual ~RemoteFieldBinding() = default;

    const std::string& Key() const { return Marker().Name(); }
    virtual const RemoteField& Marker() const = 0;

    // Parses `text` with the marker; sets the field and returns true when it parses into a
    // value the asset accepts (see RemoteConfig::Remote).
    virtual bool TrySetFromText(const std::string& text) = 0;
    // Sets the field from a value of the field's type; false for any other type.
    virtual bool TrySetValue(const std::any& value) = 0;
    virtual std::any Value() const = 0;
    virtual std::string ValueJson() const = 0;

    RemoteFieldAccess Access() const { return m_access; }
    // The class whose constructor registered the field.
    std::type_index DeclaringType() const { return m_declaringType; }

protected:
    RemoteFieldBinding(RemoteFieldAccess access, std::type_index declaringType)
        : m_access(access), m_declaringType(declaringType) {}

private:
    RemoteFieldAccess m_access;
    std::type_index m_declaringType;
};

namespace detail {

template <typename T, typename MarkerType>
class RemoteFieldBindingOf final : public RemoteFieldBinding {
public:
    using Accept = std::function<bool(const T&)>;

    RemoteFieldBindingOf(T& field, MarkerType marker, RemoteFieldAccess access, std::type_index declaringType,
                         Accept accept)
        : RemoteFieldBinding(access, declaringType), m_field(&field), m_marker(std::move(marker)),
          m_accept(std::move(accept)) {}

    const RemoteField& Marker() const override { return m_marker; }

    bool TrySetFromText(const std::string& text) override {
        auto parsed = m_marker.Parse(text);
        if (!parsed || !Accepts(*parsed)) return false;
        *m_field = std::move(*parsed);
        return true;
    }

    bool TrySetValue(const std::any& value) override {
        const T* typed = std::any_cast<T>(&value);
        if (!typed || !Accepts(*typed)) return false;
        *m_field = *typed;
        return true;
    }

    std::any Value() const override { return *m_field; }
    std::string ValueJson() const override { return RemoteValueToJson(*m_field); }

private:
    bool Accepts(const T& value) const { return !m_accept || m_accept(value); }

    T* m_field;
    MarkerType m_marker;
    Accept m_accept;
};

}  // namespace detail
}  // namespace varno
