/*
 * Counts frames down, then throws, refilling the counter first because the throw leaves the
 * method.
 */
#include "game/debug/CrashlyticsTester.h"

#include <stdexcept>
#include <string>

namespace zaffle {

void CrashlyticsTester::Update() {
    if (m_counter - 1 < 0) {
        m_counter = kFramesBetweenErrors;
        throw std::runtime_error(std::string(kMessage));
    }
    --m_counter;
}

}  // namespace zaffle
