#include "apps/zaffle/PrefsCommand.h"

#include "apps/zaffle/DataFolder.h"

#include "engine/debug/TextExcerpt.h"
#include "engine/json/Json.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <ostream>

using varno::engine::PreferenceKind;
using varno::engine::PreferenceStore;

namespace zaffle::app {
namespace {

// Stored texts are bytes: a text that is not UTF-8 is shown with its odd bytes as \xNN, so
// a tester sees it and the JSON writer never meets it.
std::string Shown(const PreferenceStore& store, const std::string& key) {
    return varno::engine::EscapeInvalidUtf8(store.GetString(key));
}

varno::engine::Json ValueOf(const PreferenceStore& store, const std::string& key) {
    if (store.KindOf(key) == PreferenceKind::Int) return store.GetInt(key);
    return Shown(store, key);
}

int NoSuchKey(std::ostream& err, const std::string& key) {
    err << "zaffle: no such key '" << varno::engine::Excerpt(key) << "'\n";
    return static_cast<int>(ExitCode::Failure);
}

// dump and get only look: the store is opened read-only, so a damaged one stays exactly as
// it is for whoever examines it next (the game keeps it aside when it starts).
int Read(const Options& options, const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
    const auto& c = options.command;
    if (!std::filesystem::exists(path)) {
        // Nothing stored yet: do not create a store just to report that it is empty.
        if (c[1] == "dump") {
            out << "{}\n";
            return 0;
        }
        return NoSuchKey(err, c[2]);
    }
    PreferenceStore store;
    std::string error;
    if (!store.OpenReadOnly(path, error)) {
        err << "zaffle: cannot read the preference store " << path.string() << ": " << error << "\n";
        return static_cast<int>(ExitCode::Failure);
    }
    if (c[1] == "dump") {
        varno::engine::Json all = varno::engine::Json::object();
        for (const auto& key : store.Keys()) all[varno::engine::EscapeInvalidUtf8(key)] = ValueOf(store, key);
        out << all.dump(2) << "\n";
        return 0;
    }
    const std::string& key = c[2];
    if (!store.HasKey(key)) return NoSuchKey(err, key);
    if (store.KindOf(key) == PreferenceKind::Int) out << store.GetInt(key) << "\n";
    else out << Shown(store, key) << "\n";
    return 0;
}

}  // namespace

int RunPrefsCommand(const Options& options, std::ostream& out, std::ostream& err) {
    const auto& c = options.command;
    auto path = std::filesystem::path(options.dataDir) / varno::engine::Preferences::DefaultFileName;
    if (c[1] == "dump" || c[1] == "get") return Read(options, path, out, err);
    const std::string& key = c[2];
    // The game reads its records as JSON, which holds UTF-8 only. A bad key may still be
    // deleted.
    const bool setting = c[1] == "set";
    for (const std::string* text : {setting ? &key : nullptr, setting && !options.intValue ? &c[3] : nullptr}) {
        if (text && !varno::engine::IsValidUtf8(*text)) {
            err << "zaffle: prefs " << c[1] << ": '" << varno::engine::Excerpt(*text) << "' is not UTF-8 text\n";
            return static_cast<int>(ExitCode::BadOption);
        }
    }
    // A change made while a game runs would be lost to that game's next save.
    std::unique_ptr<varno::engine::FolderLock> lock;
    if (auto failed = PrepareDataFolder(options, lock, err)) return static_cast<int>(*failed);
    PreferenceStore store;
    if (!store.Open(path)) {
        err << "zaffle: cannot open the preference store " << path.string() << "\n";
        return static_cast<int>(ExitCode::Failure);
    }
    if (c[1] == "set") {
        if (options.intValue) store.SetInt(key, std::stoi(c[3]));
        else store.SetString(key, c[3]);
    } else {  // delete
        if (!store.HasKey(key)) return NoSuchKey(err, key);
        store.DeleteKey(key);
    }
    if (!store.Flush()) {
        err << "zaffle: could not write the preference store " << path.string() << "\n";
        return static_cast<int>(ExitCode::Failure);
    }
    return 0;
}

}  // namespace zaffle::app
