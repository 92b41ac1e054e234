/*
 * Stores one list of indexes in JSON and reads it back under the same member name.
 */
#include "core/modules/model/GameData.h"

#include "engine/json/JsonMembers.h"

namespace varno {

void GameData::ToJson(engine::Json& out) const { out["FinishPersonIndexes"] = FinishPersonIndexes; }

void GameData::FromJson(const engine::Json& in) { engine::ReadMember(in, "FinishPersonIndexes", FinishPersonIndexes); }

}  // namespace varno
