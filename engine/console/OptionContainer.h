#pragma once
// Base of everything that offers options to the debug console. A container lists its
// options (Options() is asked again whenever it reports that its list changed) and raises
// PropertyChanged with an option's name when that option's value changed behind the
// console's back, so the console refreshes the field it shows.
#include "engine/console/DebugOption.h"
#include "engine/reactive/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace varno::engine {

class OptionContainer {
public:
    OptionContainer() = default;
    virtual ~OptionContainer() = default;
    OptionContainer(const OptionContainer&) = delete;
    OptionContainer& operator=(const OptionContainer&) = delete;

    virtual std::vector<DebugOption> Options() = 0;

    // An option's name, or empty when the list of options itself changed.
    Event<const std::string&> PropertyChanged;

    // Expires with the container; the console uses it to stop asking a container that is gone.
    std::weak_ptr<const void> LifetimeToken() const { return m_lifetime; }

protected:
    void NotifyPropertyChanged(const std::string& name) { PropertyChanged.Invoke(name); }
    void NotifyOptionsChanged() { PropertyChanged.Invoke(std::string()); }

private:
    std::shared_ptr<const void> m_lifetime = std::make_shared<int>(0);
};

}  // namespace varno::engine
