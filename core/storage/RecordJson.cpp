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
    try {
        record.FromJson(json);
    } catch (const engine::JsonError&) {
        throw;
    } catch (const engine::Json::exception& e) {
        throw engine::JsonError(fmt::format("Reading the record: {}", e.what()));
    }
}

}  // namespace varno
