#pragma once
// Filling a translation's placeholders: named "{[NAME]}" from parameter sources and
// positional "{0}", "{1}", ... from a list of values. Placeholders without a value are left
// as written, so a missing value shows in the text rather than vanishing.
#include "engine/l10n/LocalizationParams.h"

#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {

// Sources in the order asked; nullptr entries are skipped.
std::string ApplyNamedParameters(std::string_view text,
                                 const std::vector<const ILocalizationParamsSource*>& sources);
std::string ApplyPositionalParameters(std::string_view text, const std::vector<std::string>& values);

}  // namespace varno::engine
