#pragma once
// Where the privacy-region service is asked and how patiently.
#include <string>

namespace varno {

class IpApiConfig {
public:
    static constexpr int kDefaultRequestTimeout = 3;

    const std::string& URL() const { return m_url; }
    // Seconds one request may take (never unlimited: start-up waits for the lookup).
    int RequestTimeout() const { return m_requestTimeout > 0 ? m_requestTimeout : kDefaultRequestTimeout; }
    // Failed requests are retried until this many have been made past the first.
    int RequestTryCount() const { return m_requestTryCount; }

    std::string m_url;
    int m_requestTimeout = kDefaultRequestTimeout;
    int m_requestTryCount = 3;
};

}  // namespace varno
