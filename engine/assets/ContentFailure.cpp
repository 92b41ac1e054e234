/*
 * Keeps the first problem reported to an engine and lets code without an engine reference report
 * through the current one.
 */
#include "engine/assets/ContentFailure.h"

#include "engine/runtime/Engine.h"

namespace varno::engine {

void ContentFailure::Report(std::string problem) {
    if (!m_first) m_first = std::move(problem);
}

void ContentFailure::ReportCurrent(std::string problem) {
    if (Engine* engine = Engine::TryCurrent()) engine->Get<ContentFailure>().Report(std::move(problem));
}

}  // namespace varno::engine
