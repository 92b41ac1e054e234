#include "apps/zaffle/PrefsCommand.h"

#include "engine/json/Json.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <ostream>

using varno::engine::PreferenceKind;
using varno::engine::PreferenceStore;

namespace zaffle::app {
namespace {

varno::engine::Json ValueOf(const PreferenceStore& store, const std::string& key) {
    if (store.KindOf(key) == PreferenceKind::Int) return store.GetInt(key);
    return store.GetString(key);
}

}  // namespace

int RunPrefsCommand(const Options& options, std::ostream& out, std::ostream& err) {
    const auto& c = options.command;
    auto path = std::filesystem::path(options.dataDir) / varno::engine::Preferences::DefaultFileName;
    bool readOnly = c[1] == "dump" || c[1] == "get";
    if (readOnly && !std::filesystem::exists(path)) {
        // Nothing stored yet: do not create a store just to report that it is empty.
        if (c[1] == "dump") {
            out << "{}\n";
            return 0;
        }
        err << "zaffle: no such key '" << c[2] << "'\n";
        return 1;
    }
    PreferenceStore store;
    if (!store.Open(path)) {
        err << "zaffle: cannot open the preference store " << path.string() << "\n";
        return 1;
    }
    if (c[1] == "dump") {
        varno::engine::Json all = varno::engine::Json::object();
        for (const auto& key : store.Keys()) all[key] = ValueOf(store, key);
        out << all.dump(2) << "\n";
        return 0;
    }
    const std::string& key = c[2];
    if (c[1] == "get") {
        if (!store.HasKey(key)) {
            err << "zaffle: no such key '" << key << "'\n";
            return 1;
        }
        if (store.KindOf(key) == PreferenceKind::Int) out << store.GetInt(key) << "\n";
        else out << store.GetString(key) << "\n";
        return 0;
    }
    if (c[1] == "set") {
        if (options.intValue) store.SetInt(key, std::stoi(c[3]));
        else store.SetString(key, c[3]);
    } else {  // delete
        if (!store.HasKey(key)) {
            err << "zaffle: no such key '" << key << "'\n";
            return 1;
        }
        store.DeleteKey(key);
    }
    if (!store.Flush()) {
        err << "zaffle: could not write the preference store " << path.string() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace zaffle::app
