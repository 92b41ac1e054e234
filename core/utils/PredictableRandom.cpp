/*
 * Swaps the global random state for a seeded one and back; nested scopes must end in reverse order
 * of creation.
 */
#include "core/utils/PredictableRandom.h"

namespace varno {

PredictableRandom::PredictableRandom(std::int32_t initSeed) : m_savedState(engine::Random::GetState()) {
    engine::Random::InitState(initSeed);
}

PredictableRandom::~PredictableRandom() { Dispose(); }

void PredictableRandom::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    engine::Random::SetState(m_savedState);
}

}  // namespace varno
