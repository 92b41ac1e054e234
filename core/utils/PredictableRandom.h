#pragma once
// A scope that makes the engine's global random numbers repeatable: it saves the global
// state, seeds the generator, and puts the saved state back when disposed (or
// destroyed), so the sequence outside the scope runs on as if the scope never ran.
#include "engine/runtime/Disposable.h"
#include "engine/math/Random.h"

#include <cstdint>

namespace varno {

class PredictableRandom final : public engine::IDisposable {
public:
    explicit PredictableRandom(std::int32_t initSeed);
    ~PredictableRandom() override;
    PredictableRandom(const PredictableRandom&) = delete;
    PredictableRandom& operator=(const PredictableRandom&) = delete;

    // Restores the saved state; later calls do nothing, so a scope restores only once.
    void Dispose() override;
    bool IsDisposed() const { return m_disposed; }

private:
    engine::RandomState m_savedState;
    bool m_disposed = false;
};

}  // namespace varno
