/*
 * Moves records between data models and the preference store as JSON text. Loading parses into a
 * fresh record and hands it to the model only once it is complete, while saving first asks whether
 * the key may be replaced. Both share the set of seen keys: a load or a successful save adds to
 * it, and MayOverwrite consults it.
 */
#include "core/storage/Storage.h"

#include "core/storage/RecordJson.h"
#include "core/storage/UnreadableRecords.h"

#include "engine/debug/Log.h"
#include "engine/json/JsonTypeRegistry.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Engine.h"

#include <typeinfo>

namespace varno {

engine::PreferenceStore& Storage::Store() const {
    return m_store ? *m_store : engine::Engine::Current().Get<engine::Preferences>().Store();
}

// An empty text counts as no record, the same as a key that yields nothing.
bool Storage::HasProperty(std::string_view propertyName) { return !Store().GetString(propertyName).empty(); }

bool Storage::MayOverwrite(std::string_view keyName) {
    return m_seenKeys.find(keyName) != m_seenKeys.end() || !HasProperty(keyName);
}

bool Storage::Load(IPersistence& loadingObject, std::string_view keyName) {
    return ReadInto(loadingObject, keyName, Store().GetString(keyName));
}

bool Storage::ReadInto(IPersistence& loadingObject, std::string_view keyName, const std::string& text) {
    // Our stand-in for a call trace in the error line: the exception's class and the step
    // that failed, which together tell a damaged text from a record the code rejects.
    const char* step = "parsing the stored text";
    try {
        engine::Json json = engine::ParseJson(text);
        step = "reading the record";
        // Filling a new record means an exception halfway through leaves the model with the one it
        // had.
        std::unique_ptr<engine::IJsonSerializable> record = loadingObject.CreatePersistence();
        ReadRecord(json, *record);
        step = "storing the record in the data model";
        // A rejection by the model lands in the handler below too, so the key is not yet marked as
        // seen here.
        loadingObject.SetPersistence(std::move(record));
        m_seenKeys.emplace(keyName);
        return true;
    } catch (const std::exception& e) {
        std::string copy;
        if (!text.empty()) {
            // The copy is made before the key is marked: should copying throw, the key stays
            // unseen and a later save is still refused. An empty text needs neither step, because
            // MayOverwrite already allows its key.
            copy = KeepUnreadableRecord(Store(), keyName, text);
            m_seenKeys.emplace(keyName);
        }
        engine::Log::Error("Error on load {0} by key '{1}': {2}\r\n{3}", loadingObject.ToString(), keyName, e.what(),
                           fmt::format("{} while {}", engine::DescribeType(typeid(e)), step));
        if (!copy.empty())
            engine::Log::Warning("The unreadable record of {0} by key '{1}' is kept as '{2}'", loadingObject.ToString(),
                                 keyName, copy);
        return false;
    }
}

bool Storage::Save(const IPersistence& savingObject, std::string_view keyName) {
    if (!MayOverwrite(keyName)) {
        engine::Log::Warning(
            "Not saving {0} by key '{1}': the stored record was not read in this run and would be replaced by one "
            "that was never loaded",
            savingObject.ToString(), keyName);
        return false;
    }
    Store().SetString(keyName, WriteRecordText(savingObject.Persistence()));
    // Having written the record itself, this storage may replace it on later saves.
    m_seenKeys.emplace(keyName);
    return true;
}

}  // namespace varno
