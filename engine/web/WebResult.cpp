/*
 * Turns the web enums into their enumerator names and reads a reachability back from text.
 */
#include "engine/web/WebResult.h"

#include <algorithm>
#include <cctype>

namespace varno::engine {

std::string_view ToString(WebResult result) {
    switch (result) {
        case WebResult::InProgress: return "InProgress";
        case WebResult::Success: return "Success";
        case WebResult::ConnectionError: return "ConnectionError";
        case WebResult::ProtocolError: return "ProtocolError";
        case WebResult::DataProcessingError: return "DataProcessingError";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "InProgress";
}

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

// Writes out only on a match; unknown or empty text returns false and leaves the caller's value as
// it was.
bool TryParseNetworkReachability(std::string_view text, NetworkReachability& out) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold. "LAN" becomes "lan" and matches the short form below.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "none" || lower == "notreachable") out = NetworkReachability::NotReachable;
    else if (lower == "carrier" || lower == "reachableviacarrierdatanetwork")
        out = NetworkReachability::ReachableViaCarrierDataNetwork;
    else if (lower == "lan" || lower == "reachablevialocalareanetwork")
        out = NetworkReachability::ReachableViaLocalAreaNetwork;
    else return false;
    return true;
}

}  // namespace varno::engine
