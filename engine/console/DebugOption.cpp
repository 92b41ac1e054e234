/*
 * Builds console options whose values travel as text, whatever type the underlying code uses. Each
 * typed factory wraps its getter in a lambda that formats the result and its setter in a lambda
 * that parses first, so the setter only sees a value of its own type. The parsers report bad text
 * as nullopt; the write lambdas turn that into OptionValueError. The getters and setters are
 * stored inside the option, so whatever they capture by reference must outlive every copy of it.
 */
#include "engine/console/DebugOption.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace varno::engine {

namespace {

// The result is a view into the caller's characters, so it must not outlive them. Text made only
// of blanks comes back empty.
std::string_view Trim(std::string_view text) {
    // std::isspace is undefined for negative values, which a plain char holding a non-ASCII byte
    // can be; hence the cast.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::string_view ToString(OptionKind kind) {
    switch (kind) {
        case OptionKind::Bool: return "bool";
        case OptionKind::Int: return "int";
        case OptionKind::Double: return "double";
        case OptionKind::Text: return "text";
        case OptionKind::ReadOnlyText: return "read-only text";
        case OptionKind::Button: return "button";
    }
    return "unknown";
}

std::string DebugOption::Path() const { return category.empty() ? name : category + "." + name; }

std::optional<bool> ParseOptionBool(std::string_view text) {
    std::string word = Lower(Trim(text));
    if (word == "true" || word == "1" || word == "yes" || word == "on") return true;
    if (word == "false" || word == "0" || word == "no" || word == "off") return false;
    return std::nullopt;
}

std::optional<int> ParseOptionInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but no plus, so " +42 " is cut down to "42" here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12a" and "2.5" stop early and fail, and a value too
    // large for int sets the error code.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseOptionDouble(std::string_view text) {
    // strtod needs a terminating null, which a string_view does not promise, so the text is
    // copied.
    std::string copy(Trim(text));
    if (copy.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    // strtod itself accepts "inf" and "nan" and turns "1e999" into infinity; the finite check
    // rejects all three, while the end check rejects "1.5x".
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string FormatOptionBool(bool value) { return value ? "true" : "false"; }
std::string FormatOptionDouble(double value) { return fmt::format("{}", value); }

DebugOption DebugOption::Bool(std::string category, std::string name, std::function<bool()> get,
                              std::function<void(bool)> set) {
    // The braces fill the members in declaration order (category, name, kind, read, write, press),
    // so reordering DebugOption means changing every factory.
    DebugOption option{std::move(category), std::move(name), OptionKind::Bool, {}, {}, {}};
    option.read = [get = std::move(get)] { return FormatOptionBool(get()); };
    option.write = [set = std::move(set)](std::string_view text) {
        auto value = ParseOptionBool(text);
        // Thrown before the setter runs, so text of the wrong form leaves the value as it was.
        if (!value) throw OptionValueError("expects true or false");
        set(*value);
    };
    return option;
}

DebugOption DebugOption::Int(std::string category, std::string name, std::function<int()> get,
                             std::function<void(int)> set) {
    DebugOption option{std::move(category), std::move(name), OptionKind::Int, {}, {}, {}};
    option.read = [get = std::move(get)] { return std::to_string(get()); };
    option.write = [set = std::move(set)](std::string_view text) {
        auto value = ParseOptionInt(text);
        if (!value) throw OptionValueError("expects a whole number");
        set(*value);
    };
    return option;
}

DebugOption DebugOption::Double(std::string category, std::string name, std::function<double()> get,
                                std::function<void(double)> set) {
    DebugOption option{std::move(category), std::move(name), OptionKind::Double, {}, {}, {}};
    option.read = [get = std::move(get)] { return FormatOptionDouble(get()); };
    option.write = [set = std::move(set)](std::string_view text) {
        auto value = ParseOptionDouble(text);
        if (!value) throw OptionValueError("expects a number");
        set(*value);
    };
    return option;
}

DebugOption DebugOption::Text(std::string category, std::string name, std::function<std::string()> get,
                              std::function<void(std::string)> set) {
    // The getter already returns text and serves as read directly. Writing passes the text on
    // untrimmed, so surrounding blanks are kept.
    DebugOption option{std::move(category), std::move(name), OptionKind::Text, std::move(get), {}, {}};
    option.write = [set = std::move(set)](std::string_view text) { set(std::string(text)); };
    return option;
}

DebugOption DebugOption::ReadOnlyText(std::string category, std::string name, std::function<std::string()> get) {
    // write and press stay empty, and calling an empty std::function throws
    // std::bad_function_call, so check the kind before calling either.
    return DebugOption{std::move(category), std::move(name), OptionKind::ReadOnlyText, std::move(get), {}, {}};
}

DebugOption DebugOption::Button(std::string category, std::string name, std::function<void()> action) {
    return DebugOption{std::move(category), std::move(name), OptionKind::Button, {}, {}, std::move(action)};
}

}  // namespace varno::engine
