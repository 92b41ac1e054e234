#pragma once
// The engine's preference facility: the store the running game reads and writes, flushed
// once at the very end of every frame that changed something, so a crash loses at most
// that frame's changes and a frame with many changes costs one transaction.
//
// Until a file is opened (the application opens "<data folder>/prefs.db" at start-up) the
// facility holds a store in memory only, so code and tests that never open one still work.
#include "engine/prefs/PreferenceStore.h"

#include "engine/runtime/Disposable.h"

#include <filesystem>
#include <string_view>

namespace varno::engine {

class Engine;

class Preferences {
public:
    static constexpr std::string_view DefaultFileName = "prefs.db";
    // Runs after every other end-of-frame hook, rendering included.
    static constexpr int kFlushOrder = 1'000'000;

    explicit Preferences(Engine& engine);
    // Flushes; closes the store when the facility owns it.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Opens a store file owned by the facility (see PreferenceStore::Open for the result).
    bool Open(const std::filesystem::path& path);
    // Uses a store opened and owned elsewhere; it must outlive the facility or be detached.
    void Attach(PreferenceStore& store);
    // Back to the facility's own store.
    void Detach();

    PreferenceStore& Store() { return *m_store; }
    bool Flush() { return m_store->Flush(); }

private:
    void FlushIfChanged();

    PreferenceStore m_own;
    PreferenceStore* m_store = &m_own;
    Subscription m_hook;
};

// Static access to the running engine's preferences, for game code.
struct PlayerPrefs {
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace varno::engine
