/*
 * Runs the callback through SafeInvoke under a label, skipping an empty one.
 */
#include "core/modules/coins/CoinsAwaiter.h"

#include "engine/debug/Log.h"

namespace varno {

void CoinsAwaiter::InvokeCallback() const {
    if (m_callback) engine::SafeInvoke("CoinsAwaiter callback", m_callback);
}

}  // namespace varno
