#pragma once
// The vocabulary of web requests: how a request ended, what the device reports about its
// network, and request headers.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varno::engine {

enum class WebResult {
    InProgress,
    Success,
    ConnectionError,      // no answer: refused, unreachable, timed out, aborted, cancelled
    ProtocolError,        // the server answered with an HTTP status of 400 or more
    DataProcessingError,  // the answer (or the request's own data) could not be processed
};

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// Name and value pairs in sending order; a name may repeat.
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

std::string_view ToString(WebResult result);
std::string_view ToString(NetworkReachability reachability);
// Accepts the enumerator names and the short forms "none", "carrier" and "lan"
// (case-insensitive), for the command line.
bool TryParseNetworkReachability(std::string_view text, NetworkReachability& out);

}  // namespace varno::engine
