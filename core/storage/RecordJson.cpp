#include "core/storage/RecordJson.h"

#include "engine/json/JsonMembers.h"

#include <fmt/format.h>

namespace varno {

std::string WriteRecordText(const engine::IJsonSerializable& record) {
    engine::Json json = engine::Json::object();
    record.ToJson(json);
    return engine::DumpJson(json);
}

void ReadRecord(const engine::Json& json, engine::IJsonSerializable& record) {
    engine::RequireObject(json, "a stored record");
    // Unknown members are tolerated, but a stored object that holds members and none of the
    // record's is not this record at all (something else wrote the key): reading it would
    // give the defaults, and the next save would lose what was stored.
    engine::Json known = engine::Json::object();
    record.ToJson(known);
    if (!json.empty() && known.is_object() && !known.empty()) {
        bool any = false;
        for (const auto& member : known.items()) any = any || json.contains(member.key());
        if (!any) throw engine::JsonError("The stored object holds none of the record's members");
    }
    try {
        record.FromJson(json);
    } catch (const engine::JsonError&) {
        throw;
    } catch (const engine::Json::exception& e) {
        throw engine::JsonError(fmt::format("Reading the record: {}", e.what()));
    }
}

}  // namespace varno
