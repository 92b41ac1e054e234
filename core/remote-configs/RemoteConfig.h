#pragma once
// Base of every configuration asset whose values may be tuned remotely. A derived
// asset registers each tunable field with its marker in its constructor:
//
//     AbstractAdConfig::AbstractAdConfig() {
//         Remote(m_interstitialTimeout, RemoteFloatField("interstitial_timeout"));
//     }
//
// Constructors run base class first, so fields are listed base class first. Every live
// instance is known to RemoteConfigRegistry, which the start-up mapping walks. Until
// that mapping runs, every field keeps its authored value.
//
// Assets are neither copied nor moved: the registrations point into the instance.
#include "core/remote-configs/RemoteFieldBinding.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace varno {

class RemoteConfig {
public:
    virtual ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // For inspecting by hand: "key - <JSON of the value> \n" for each field the asset's
    // own type reaches (see RemoteFieldAccess), in registration order.
    std::string GetConfigJson() const;
    // For overriding by hand: parses `value` with the marker of each reachable field whose
    // key is `fieldName` and sets the field when it parses. True when a field was set.
    bool SetJsonToConfig(const std::string& fieldName, const std::string& value);

    // Every marked field, base class first, whatever its access.
    std::vector<RemoteFieldBinding*> Fields();
    std::vector<const RemoteFieldBinding*> Fields() const;
    // The first marked field with this key (any access), or nullptr.
    RemoteFieldBinding* FindField(std::string_view key);
    // Whether the hand tools see `field` on this asset's run-time type.
    bool IsReachable(const RemoteFieldBinding& field) const;

protected:
    RemoteConfig();

    // Marks `field` as tuned under the marker's key. Call it from the constructor of
    // the class that declares the field; pass NonPublic for protected or private fields.
    template <typename T, typename Marker>
    void Remote(T& field, Marker marker, RemoteFieldAccess access = RemoteFieldAccess::Public) {
        Remote(field, std::move(marker), std::function<bool(const T&)>{}, access);
    }
    // The same for a field where not every value of its type can be used (a negative
    // time, an empty level list): a remote text whose value `accept` refuses is treated
    // as one that does not parse, so it never replaces a working value.
    template <typename T, typename Marker>
    void Remote(T& field, Marker marker, std::type_identity_t<std::function<bool(const T&)>> accept,
                RemoteFieldAccess access = RemoteFieldAccess::Public) {
        static_assert(std::is_base_of_v<RemoteField, Marker>, "the marker must derive from RemoteField");
        static_assert(std::is_same_v<T, typename Marker::ValueType>,
                      "the marker parses into another type than the field's");
        // While a constructor runs, the dynamic type is the class of that constructor,
        // which is the class declaring the field.
        m_fields.push_back(std::make_unique<detail::RemoteFieldBindingOf<T, Marker>>(
            field, std::move(marker), access, std::type_index(typeid(*this)), std::move(accept)));
    }

private:
    std::vector<std::unique_ptr<RemoteFieldBinding>> m_fields;
};

}  // namespace varno
