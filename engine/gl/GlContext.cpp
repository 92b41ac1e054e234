/*
 * Hands out increasing context stamps and remembers the live one, with 0 for none.
 */
#include "engine/gl/GlContext.h"

namespace varno::engine::gl {
namespace {
std::uint64_t g_live = 0;
std::uint64_t g_next = 1;
}  // namespace

std::uint64_t LiveContext() { return g_live; }

std::uint64_t BeginContext() {
    g_live = g_next++;
    return g_live;
}

void EndContext(std::uint64_t context) {
    // Ending an older stamp leaves a newer context live.
    if (g_live == context) g_live = 0;
}

}  // namespace varno::engine::gl
