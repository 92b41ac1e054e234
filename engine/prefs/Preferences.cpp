/*
 * Routes preference calls to the current store, own or attached, which PlayerPrefs looks up afresh
 * on each call, and flushes it from a render-phase hook when it has unsaved changes.
 */
#include "engine/prefs/Preferences.h"

#include "engine/runtime/Engine.h"

namespace varno::engine {

Preferences::Preferences(Engine& engine)
    : m_hook(engine.Loop().AddScopedHook(FramePhase::Render, "preferences flush", [this] { FlushIfChanged(); },
                                         kFlushOrder)) {}

Preferences::~Preferences() {
    // The hook's callback captures `this`, so it is withdrawn before the last flush.
    m_hook.Dispose();
    m_store->Flush();
}

bool Preferences::Open(const std::filesystem::path& path) {
    // Makes m_own current first, so the game uses it whether or not the file opens.
    Detach();
    return m_own.Open(path);
}

void Preferences::Attach(PreferenceStore& store) {
    // Without this, attaching the facility's own store while it is current would close it.
    if (m_store == &store) return;
    m_own.Close();
    m_store = &store;
}

void Preferences::Detach() {
    if (m_store == &m_own) return;
    // Flushed before the switch, since the frame hook afterwards looks only at m_own.
    m_store->Flush();
    m_store = &m_own;
}

void Preferences::FlushIfChanged() {
    if (m_store->HasUnsavedChanges()) m_store->Flush();
}

namespace {
PreferenceStore& CurrentStore() { return Engine::Current().Get<Preferences>().Store(); }
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return CurrentStore().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { CurrentStore().SetInt(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return CurrentStore().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { CurrentStore().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return CurrentStore().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { CurrentStore().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { CurrentStore().DeleteAll(); }
bool PlayerPrefs::Save() { return CurrentStore().Save(); }

}  // namespace varno::engine
