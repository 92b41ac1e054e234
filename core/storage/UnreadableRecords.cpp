/*
 * Picks the key for a copy of an unreadable text, reusing an identical copy or writing to the
 * first free key.
 */
#include "core/storage/UnreadableRecords.h"

#include <fmt/format.h>

namespace varno {

std::string KeepUnreadableRecord(engine::PreferenceStore& store, std::string_view key, std::string_view text) {
    std::string copy = fmt::format("{}{}", key, kUnreadableSuffix);
    // If "a.unreadable" holds another text, "a.unreadable.2" is tried next, then "a.unreadable.3".
    // The kind is checked before the text is compared.
    for (int n = 2; store.HasKey(copy); ++n) {
        if (store.KindOf(copy) == engine::PreferenceKind::String && store.GetString(copy) == text) return copy;
        copy = fmt::format("{}{}.{}", key, kUnreadableSuffix, n);
    }
    store.SetString(copy, text);
    return copy;
}

}  // namespace varno
