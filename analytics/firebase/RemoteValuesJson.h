#pragma once
// Remote values as JSON text: one object of key to text value, as a remote source serves
// them and as the last-good store keeps them. The text comes from outside (a file, a server,
// a preference anyone can edit), so it is bounded before it is parsed: too long or nested too
// deeply is refused as a whole.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace varno {

using RemoteValues = std::map<std::string, std::string, std::less<>>;

struct RemoteValuesJson {
    static constexpr std::size_t kMaxBytes = 1u << 20;
    static constexpr int kMaxDepth = 32;

    // The values of a JSON object. A text member is taken as it is; any other member (a
    // number, true, an array of levels) as its JSON text, so a source may write a list as a
    // list; null members are left out. None, with the reason in `error`, for anything else.
    static std::optional<RemoteValues> Parse(std::string_view text, std::string& error);
    static std::string Write(const RemoteValues& values);
};

}  // namespace varno
