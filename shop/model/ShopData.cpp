/*
 * Writes and reads the album progress as a JSON object with the single member AlbumIndex.
 */
#include "shop/model/ShopData.h"

#include "engine/json/JsonMembers.h"

namespace varno::shop {

void Data::ToJson(engine::Json& out) const {
    out = engine::Json::object();
    out["AlbumIndex"] = AlbumIndex;
}

void Data::FromJson(const engine::Json& in) { engine::ReadMember(in, "AlbumIndex", AlbumIndex); }

}  // namespace varno::shop
