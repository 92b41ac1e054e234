#pragma once
// One field or button of the debug console, described explicitly (C++ has no reflection):
// a category (may be empty), a name, a kind and the code behind it. Every field reads and
// writes through text, so the window, the command line and tests share one path; the typed
// factories do the parsing and throw OptionValueError for text of the wrong form.
//
//   DebugOption::Bool("Ads", "IsSkipInterstitial", [&] { return ads.IsSkipInterstitial(); },
//                     [&](bool v) { ads.SetIsSkipInterstitial(v); });
//   DebugOption::Button("Game", "UserSave", [&] { user.Save(); });
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace varno::engine {

enum class OptionKind { Bool, Int, Double, Text, ReadOnlyText, Button };

std::string_view ToString(OptionKind kind);

// A value whose text does not fit the option's kind; the message says what is expected
// ("expects a whole number").
class OptionValueError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct DebugOption {
    std::string category;
    std::string name;
    OptionKind kind = OptionKind::Button;
    std::function<std::string()> read;             // fields
    std::function<void(std::string_view)> write;   // editable fields; throws OptionValueError
    std::function<void()> press;                   // buttons

    // "Category.Name", or "Name" without a category.
    std::string Path() const;
    bool IsButton() const { return kind == OptionKind::Button; }
    bool IsReadOnly() const { return kind == OptionKind::ReadOnlyText; }

    static DebugOption Bool(std::string category, std::string name, std::function<bool()> get,
                            std::function<void(bool)> set);
    static DebugOption Int(std::string category, std::string name, std::function<int()> get,
                           std::function<void(int)> set);
    static DebugOption Double(std::string category, std::string name, std::function<double()> get,
                              std::function<void(double)> set);
    static DebugOption Text(std::string category, std::string name, std::function<std::string()> get,
                            std::function<void(std::string)> set);
    static DebugOption ReadOnlyText(std::string category, std::string name, std::function<std::string()> get);
    static DebugOption Button(std::string category, std::string name, std::function<void()> action);
};

// The text forms fields use: "true"/"false", whole numbers, shortest round-trip decimals.
// Parsing accepts surrounding blanks; bools also take 1/0, yes/no, on/off (any case).
std::optional<bool> ParseOptionBool(std::string_view text);
std::optional<int> ParseOptionInt(std::string_view text);
std::optional<double> ParseOptionDouble(std::string_view text);  // finite values only
std::string FormatOptionBool(bool value);
std::string FormatOptionDouble(double value);

}  // namespace varno::engine
