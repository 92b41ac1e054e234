/*
 * Formats a rectangle as text, its corner first, then size.
 */
#include "engine/ui/Rect.h"

#include <fmt/format.h>

namespace varno::engine {

std::string Rect::ToString() const { return fmt::format("(x:{}, y:{}, width:{}, height:{})", x, y, width, height); }

}  // namespace varno::engine
