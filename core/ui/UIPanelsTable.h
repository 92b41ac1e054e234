#pragma once
// The panel table: panel class full name -> GUID of the panel's template in the catalogue.
//
// A game provides its table by registering it as a provider (the marked table); the
// framework's built-in table of its own panels is used only when no provider is registered.
// Two classes may share one GUID: a game's subclass of a framework panel is shown from the
// same template, so asking for either class finds the panel on screen.
//
//   static const bool registered = varno::UIPanelsGuidProvider::Register("Game.UIPanels", {
//       {"Varno.GameCore.UI.Panels.MenuPanel", "3c1f..."}, {"Game.CustomMenuPanel", "3c1f..."}});
#include <fmt/format.h>

#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace varno {

using PanelGuidTable = std::map<std::string, std::string>;

class UIPanelsGuidProvider {
public:
    struct Provider {
        std::string name;
        PanelGuidTable panels;
    };
    // Adds a provider; returns true so it can initialise a static. Providers are read in
    // registration order and the first one to name a class wins.
    static bool Register(std::string name, PanelGuidTable panels);
    static bool Unregister(const std::string& name);
    static const std::vector<Provider>& Providers();

    // The rows of every provider merged (first wins), or the built-in table when none is registered.
    static PanelGuidTable BuildTable();
};

// The framework's own panels ("Meta.UI.UIPanels").
const PanelGuidTable& DefaultUIPanels();

// The full name a panel class is known by in the table (its kFullName). A class that names
// none fails with "Name null for type {0}".
template <typename T>
std::string PanelFullName() {
    const char* name = T::kFullName;
    if (name == nullptr) throw std::invalid_argument(fmt::format("Name null for type {0}", typeid(T).name()));
    return name;
}

// The GUID of a class in a table; a class without a row is a key-not-found error.
std::string GuidOfPanel(const PanelGuidTable& table, const std::string& fullName);

}  // namespace varno
