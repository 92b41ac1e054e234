/*
 * Turns remote text into a float in two stages. NumberScanner walks the text once, left to right,
 * through prefix, digits, exponent and suffix, and collects a DecimalNumber; ToFloat then rebuilds
 * a plain decimal text from it for std::from_chars. When the scan fails, ParseSymbol tries the
 * words for infinity and NaN. The scan steps share one position and the sign, currency and
 * parenthesis flags, so their order matters.
 */
#include "core/remote-configs/RemoteFloatField.h"

#include "core/remote-configs/RemoteText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace varno {
namespace {

using namespace remote_text;

constexpr std::string_view kCurrencySymbol = "\xC2\xA4";  // "¤", the invariant culture's

// A parsed number: value = 0.<digits> x 10^scale, digits without leading zeros.
struct DecimalNumber {
    bool negative = false;
    // Empty for zero. "120.5" gives digits "1205" and scale 3, that is 0.1205 x 10^3.
    std::string digits;
    int scale = 0;
};

class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : m_text(text) {}

    std::optional<DecimalNumber> Scan() {
        ScanLeading();
        ScanDigits();
        // "." or a lone sign ends here, since a point by itself does not count as a digit.
        if (!m_seenDigits) return std::nullopt;
        ScanExponent();
        ScanTrailing();
        // Still set when no ")" followed, so "(5" fails.
        if (m_openParenthesis) return std::nullopt;
        // Only NUL characters may follow the number.
        for (; m_pos < m_text.size(); ++m_pos)
            if (m_text[m_pos] != '\0') return std::nullopt;
        return m_number;
    }

private:
    // Yields NUL past the end, which no scan step accepts, so their loops stop without a bounds
    // check of their own.
    char Current() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    bool At(std::string_view token) const { return m_text.substr(m_pos).starts_with(token); }

    // Blanks, one sign or an opening parenthesis, and one currency sign, in any order,
    // except that blanks may not sit between a sign and the digits.
    void ScanLeading() {
        while (true) {
            char c = Current();
            // "- 5" stops at the blank, finds no digits and fails; "-¤ 5" passes because the
            // currency sign lifts the ban.
            bool blankAllowed = !(m_hasSign && !m_hasCurrency);
            if (!(IsWhite(c) && blankAllowed)) {
                if (!m_hasSign && (c == '+' || c == '-')) {
                    m_hasSign = true;
                    m_number.negative = c == '-';
                } else if (!m_hasSign && c == '(') {
                    m_hasSign = true;
                    m_openParenthesis = true;
                    m_number.negative = true;
                } else if (!m_hasCurrency && At(kCurrencySymbol)) {
                    m_hasCurrency = true;
                    // The symbol is two bytes long: this skips all but the last, and the shared
                    // increment below takes that one.
                    m_pos += kCurrencySymbol.size() - 1;
                } else {
                    return;
                }
            }
            ++m_pos;
        }
    }

    void ScanDigits() {
        bool nonZero = false;
        bool decimal = false;
        while (true) {
            char c = Current();
            if (IsDigit(c)) {
                m_seenDigits = true;
                // Leading zeros are not stored, but those after the point still shift the value:
                // "0.05" gives digits "5" and scale -1, that is 0.5 x 10^-1.
                if (c != '0' || nonZero) {
                    m_number.digits += c;
                    // Counts integer digits only, so the scale marks where the point stood.
                    if (!decimal) ++m_number.scale;
                    nonZero = true;
                } else if (decimal) {
                    --m_number.scale;
                }
            } else if (!decimal && c == '.') {
                decimal = true;
            } else if (m_seenDigits && !decimal && c == ',') {
                // A thousands separator: skipped wherever it sits among the integer digits.
            } else {
                return;
            }
            ++m_pos;
        }
    }

    void ScanExponent() {
        char c = Current();
        if (c != 'e' && c != 'E') return;
        std::size_t start = m_pos++;
        bool negative = false;
        if (Current() == '+') {
            ++m_pos;
        } else if (Current() == '-') {
            negative = true;
            ++m_pos;
        }
        if (!IsDigit(Current())) {
            m_pos = start;  // "1e" or "1e+": the "e" is not part of the number
            return;
        }
        int exponent = 0;
        while (IsDigit(Current())) {
            exponent = exponent * 10 + (Current() - '0');
            ++m_pos;
            // Capping here keeps the int from overflowing on a long exponent; its remaining digits
            // are consumed so that they don't fail the tail check in Scan.
            if (exponent > 1000) {
                exponent = 9999;  // far beyond any float either way
                while (IsDigit(Current())) ++m_pos;
            }
        }
        // For "1.5e3" the scale goes from 1 to 4, and 0.15 x 10^4 is 1500.
        m_number.scale += negative ? -exponent : exponent;
    }

    // Blanks, a sign (when none came before), the closing parenthesis and a currency
    // sign (when none came before).
    void ScanTrailing() {
        while (true) {
            char c = Current();
            if (!IsWhite(c)) {
                if (!m_hasSign && (c == '+' || c == '-')) {
                    m_hasSign = true;
                    m_number.negative = c == '-';
                } else if (c == ')' && m_openParenthesis) {
                    // Clearing the flag lets one ")" through; in "(5))" the second stops the scan
                    // and the tail check rejects it.
                    m_openParenthesis = false;
                } else if (!m_hasCurrency && At(kCurrencySymbol)) {
                    m_hasCurrency = true;
                    m_pos += kCurrencySymbol.size() - 1;
                } else {
                    return;
                }
            }
            ++m_pos;
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    DecimalNumber m_number;
    bool m_hasSign = false;
    bool m_hasCurrency = false;
    bool m_openParenthesis = false;
    bool m_seenDigits = false;
};

float ToFloat(const DecimalNumber& number) {
    float magnitude = 0.0f;
    // No digits means zero, which skips the conversion but still takes the sign below, so "-0"
    // becomes negative zero.
    if (!number.digits.empty()) {
        std::string text = "0." + number.digits + "e" + std::to_string(number.scale);
        auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
        // from_chars reports overflow and underflow with the same code and leaves the magnitude
        // unset, so the scale decides: "1e50" has scale 51 and becomes infinity, "1e-60" has scale
        // -59 and becomes 0.
        if (result.ec == std::errc::result_out_of_range)
            magnitude = number.scale > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    return number.negative ? -magnitude : magnitude;
}

std::optional<float> ParseSymbol(std::string_view text) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Needed because the words are compared whole, unlike numbers, where the scanner skips blanks
    // itself.
    text = TrimWhiteAndNull(text);
    if (EqualsIgnoreCase(text, "Infinity") || EqualsIgnoreCase(text, "+Infinity")) return inf;
    if (EqualsIgnoreCase(text, "-Infinity")) return -inf;
    if (EqualsIgnoreCase(text, "NaN") || EqualsIgnoreCase(text, "+NaN") || EqualsIgnoreCase(text, "-NaN")) return nan;
    return std::nullopt;
}

}  // namespace

std::pair<bool, float> RemoteFloatField::ConvertToFloat(const std::string& input) {
    // Numbers go first; a word such as "Infinity" has no leading digits, so the scan refuses it
    // and the symbol check gets its turn.
    if (auto number = NumberScanner(input).Scan()) return {true, ToFloat(*number)};
    if (auto symbol = ParseSymbol(input)) return {true, *symbol};
    return {false, 0.0f};
}

std::optional<float> RemoteFloatField::Parse(const std::string& text) const {
    auto [ok, value] = ConvertToFloat(text);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace varno
