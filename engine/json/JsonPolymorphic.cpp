/*
 * Carries out the steps shared by the polymorphic read and write templates, free of the declared
 * type. Writing puts the registered name first and then lets the object add its members. Reading
 * picks a class through the registry, and Fill afterwards loads the members into whichever object
 * was made.
 */
#include "engine/json/JsonPolymorphic.h"

namespace varno::engine::json_detail {
namespace {
constexpr const char* kTypeMember = "$type";
}

Json WriteObject(const IJsonSerializable& value, bool withType, const JsonTypeRegistry& registry) {
    Json out = Json::object();
    // Inserted before the members so it stays first: ordered_json keeps insertion order.
    if (withType) out[kTypeMember] = registry.NameOf(typeid(value));
    // ToJson receives the whole value by reference and could assign something other than an object
    // to it, which the check below catches.
    value.ToJson(out);
    if (!out.is_object())
        throw JsonError(fmt::format("{} wrote {}, not an object", DescribeType(typeid(value)), JsonKindName(out)));
    return out;
}

std::unique_ptr<IJsonSerializable> CreateNamed(const Json& json, std::type_index declared,
                                               const JsonTypeRegistry& registry) {
    if (!json.is_object())
        throw JsonError(fmt::format("Expected an object for {}, got {}", DescribeType(declared), JsonKindName(json)));
    auto it = json.find(kTypeMember);
    if (it == json.end() || it->is_null()) return registry.TryCreate(declared);
    if (!it->is_string())
        throw JsonError(fmt::format("\"$type\" must be a string, got {}", JsonKindName(*it)));
    return registry.Create(it->get_ref<const std::string&>());
}

void ThrowMissingType(std::type_index declared) {
    throw JsonError(fmt::format("Missing \"$type\" for a value declared as {}, which cannot be made itself",
                                DescribeType(declared)));
}

// Reached when the registry made an object but the dynamic_cast to the declared class failed.
void ThrowNotAKindOf(const Json& json, std::type_index declared) {
    throw JsonError(fmt::format("\"$type\" '{}' is not a kind of {}", json.value(kTypeMember, std::string()),
                                DescribeType(declared)));
}

void Fill(IJsonSerializable& object, const Json& json) {
    try {
        object.FromJson(json);
    } catch (const JsonError&) {
        // Passes on unchanged, as from ReadMember, which already names the member; only raw
        // library errors get the class name added.
        throw;
    } catch (const Json::exception& e) {
        throw JsonError(fmt::format("Reading {}: {}", DescribeType(typeid(object)), e.what()));
    }
}

}  // namespace varno::engine::json_detail
