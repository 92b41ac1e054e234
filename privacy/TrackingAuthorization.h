#pragma once
// The iOS tracking-authorisation prompt as a platform: show it once, then poll until the
// user has answered. SimulatedTrackingAuthorization plays the user with a set answer.
#include <memory>
#include <string_view>

namespace varno {

enum class AuthorizationStatus { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };
std::string_view ToString(AuthorizationStatus status);
// "authorized", "denied", "restricted", "not_determined" in any letter case.
bool TryParseAuthorizationStatus(std::string_view text, AuthorizationStatus& out);

class ITrackingAuthorization {
public:
    virtual ~ITrackingAuthorization() = default;
    virtual void RequestAuthorization() = 0;
    virtual bool Completed() const = 0;
    virtual AuthorizationStatus Result() const = 0;
};

class SimulatedTrackingAuthorization final : public ITrackingAuthorization {
public:
    // The user answers `answer` `delaySeconds` after the prompt shows.
    explicit SimulatedTrackingAuthorization(AuthorizationStatus answer, double delaySeconds = 1.0)
        : m_answer(answer), m_delaySeconds(delaySeconds) {}

    void RequestAuthorization() override;
    bool Completed() const override { return m_completed; }
    AuthorizationStatus Result() const override { return m_result; }
    int Prompts() const { return m_prompts; }

private:
    AuthorizationStatus m_answer;
    double m_delaySeconds;
    bool m_completed = false;
    AuthorizationStatus m_result = AuthorizationStatus::NOT_DETERMINED;
    int m_prompts = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace varno
