/*
 * Formats numbers by working on decimal digits rather than on the binary value. The number becomes
 * a digit string with a power-of-ten scale, the format becomes a list of tokens, and Render rounds
 * the first and walks the second to write the text. Percent signs and dividing commas only shift
 * the scale. Rounding has to come after that shift and before the split into integer and fraction
 * digits, since a carry can add an integer digit. Non-finite values and empty formats return
 * before any of this.
 */
#include "core/modules/text/NumberFormat.h"

#include "engine/debug/ValueText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace varno {
namespace {

// value = 0.<digits> x 10^scale; digits carry no leading or trailing zeros (empty for 0).
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    // Place of the decimal point: 1234.5 is "12345" with scale 4, 0.05 is "5" with scale -1.
    int scale = 0;

    void Normalise() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.empty()) scale = 0;
    }
};

DecimalDigits FromFloating(double value, int significantDigits) {
    DecimalDigits d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buffer[64];
    // Scientific form puts one digit before the point, so the exponent plus one is the scale. This
    // is also a first rounding: 2.675, stored slightly below that, becomes 2.67500000000000 at 15
    // digits, and two decimals then give 2.68.
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, std::fabs(value));
    std::string_view text(buffer);
    auto e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    d.scale = std::atoi(buffer + e + 1) + 1;
    d.Normalise();
    return d;
}

DecimalDigits FromInteger(std::int64_t value) {
    DecimalDigits d;
    d.negative = value < 0;
    // Negating as unsigned also works for the smallest int64, whose magnitude does not fit the
    // signed type.
    std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0) return d;
    d.digits = std::to_string(magnitude);
    // Taken before Normalise strips zeros: 1500 keeps scale 4 while its digits shrink to "15".
    d.scale = static_cast<int>(d.digits.size());
    d.Normalise();
    return d;
}

// Keeps `decimals` digits after the point, rounding half away from zero.
void RoundTo(DecimalDigits& d, int decimals) {
    if (d.digits.empty()) return;
    int keep = d.scale + decimals;
    // The value is below a tenth of the last kept place, so it rounds to zero whatever its digits
    // are.
    if (keep < 0) {
        d.digits.clear();
        d.Normalise();
        return;
    }
    if (keep >= static_cast<int>(d.digits.size())) return;
    bool roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        // The carry ran through all kept digits, or none were kept. 9.996 to two decimals goes
        // from "999" to "1000" with scale 2, and 0.05 to one decimal becomes "1" with scale 0.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    d.Normalise();
}

struct Token {
    enum Kind { IntegerDigit, FractionDigit, DecimalPoint, Literal } kind;
    // Filled for Literal only; the other kinds get their characters from the number in Render.
    std::string text;
};

struct Pattern {
    std::vector<Token> tokens;
    int integerPlaceholders = 0;
    int firstIntegerZero = -1;  // index among integer placeholders
    int fractionPlaceholders = 0;
    int lastFractionZero = -1;  // index among fraction placeholders
    bool grouping = false;
    int thousandsDivisions = 0;
    int percents = 0;

    // Every integer placeholder from the first '0' on forces a digit, so "#0#" asks for two.
    int MinIntegerDigits() const { return firstIntegerZero < 0 ? 0 : integerPlaceholders - firstIntegerZero; }
};

// Reads the format in one pass. What a comma means depends on what follows it, so commas are held
// in pendingCommas until a placeholder, the point or the end settles them.
Pattern Parse(std::string_view format) {
    Pattern p;
    bool inFraction = false;
    int pendingCommas = 0;
    auto literal = [&p](std::string text) {
        if (!p.tokens.empty() && p.tokens.back().kind == Token::Literal)
            p.tokens.back().text += text;
        else
            p.tokens.push_back({Token::Literal, std::move(text)});
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        switch (c) {
            case '0':
            case '#':
                if (!inFraction) {
                    // Another integer placeholder follows the commas, so they group and must not
                    // count as divisions.
                    if (pendingCommas > 0) p.grouping = true;
                    pendingCommas = 0;
                    if (c == '0' && p.firstIntegerZero < 0) p.firstIntegerZero = p.integerPlaceholders;
                    ++p.integerPlaceholders;
                    p.tokens.push_back({Token::IntegerDigit, {}});
                } else {
                    if (c == '0') p.lastFractionZero = p.fractionPlaceholders;
                    ++p.fractionPlaceholders;
                    p.tokens.push_back({Token::FractionDigit, {}});
                }
                break;
            case '.':
                // Later points are dropped, and placeholders after them still count as decimals.
                if (!inFraction) {
                    inFraction = true;
                    p.thousandsDivisions += pendingCommas;
                    pendingCommas = 0;
                    p.tokens.push_back({Token::DecimalPoint, {}});
                }
                break;
            case ',':
                // Only meaningful after an integer placeholder; elsewhere it is dropped.
                if (!inFraction && p.integerPlaceholders > 0) ++pendingCommas;
                break;
            case '%':
                ++p.percents;
                literal("%");
                break;
            case '\\':
                if (i + 1 < format.size()) literal(std::string(1, format[++i]));
                break;
            case '\'':
            case '"': {
                auto close = format.find(c, i + 1);
                // An unclosed quote takes the rest of the format as literal text.
                if (close == std::string_view::npos) close = format.size();
                literal(std::string(format.substr(i + 1, close - i - 1)));
                i = close;
                break;
            }
            default:
                literal(std::string(1, c));
                break;
        }
    }
    // Without a point, commas after the last integer placeholder divide here: "0," shows 1500 as
    // "2".
    if (!inFraction) p.thousandsDivisions += pendingCommas;
    return p;
}

std::string Render(DecimalDigits d, std::string_view format) {
    Pattern p = Parse(format);
    // Multiplying and dividing just move the point: 0.25 under "0%" goes from scale 0 to 2 and
    // prints "25%". Zero has no digits and keeps scale 0.
    if (!d.digits.empty()) d.scale += 2 * p.percents - 3 * p.thousandsDivisions;
    RoundTo(d, p.fractionPlaceholders);
    const bool isZero = d.digits.empty();

    // Positions outside the stored digits are zeros: stripped ones at the end, or, with a negative
    // scale, those between the point and the first digit.
    auto digitAt = [&d](int index) {
        return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
    };

    // Integer digits, padded to the minimum the format asks for.
    std::string integer;
    for (int k = 0; k < (isZero ? 0 : std::max(d.scale, 0)); ++k) integer += digitAt(k);
    if (static_cast<int>(integer.size()) < p.MinIntegerDigits())
        integer.insert(0, static_cast<std::size_t>(p.MinIntegerDigits()) - integer.size(), '0');
    const int length = static_cast<int>(integer.size());

    std::string fraction;
    for (int j = 0; j < p.fractionPlaceholders; ++j) fraction += digitAt(d.scale + j);
    // Decimals up to the last '0' placeholder always show; later ones show only as far as the last
    // non-zero digit. "0.0##" gives "1.5" for 1.5 and "1.25" for 1.25.
    int shownFraction = p.lastFractionZero + 1;
    for (int j = p.fractionPlaceholders - 1; j >= shownFraction; --j) {
        if (fraction[static_cast<std::size_t>(j)] != '0') {
            shownFraction = j + 1;
            break;
        }
    }

    std::string out;
    // The sign precedes leading literals too, so -5 under "$0" prints "-$5".
    if (d.negative && !isZero) out += '-';
    auto emitInteger = [&](int from, int to) {
        for (int i = std::max(from, 0); i < to; ++i) {
            out += integer[static_cast<std::size_t>(i)];
            if (p.grouping && i < length - 1 && (length - 1 - i) % 3 == 0) out += ',';
        }
    };

    // Digits beyond the integer placeholders go in front of the first one.
    const int extra = length - p.integerPlaceholders;
    int integerIndex = 0;
    int fractionIndex = 0;
    // With no integer placeholder the point writes the integer digits instead, so ".00" shows 12.5
    // as "12.50". A format with neither shows no digits.
    bool integerEmitted = p.integerPlaceholders > 0;
    for (const auto& token : p.tokens) {
        switch (token.kind) {
            case Token::IntegerDigit: {
                if (integerIndex == 0 && extra > 0) emitInteger(0, extra);
                // With fewer digits than placeholders extra is negative, and emitInteger skips
                // positions below zero. For 5 under "#,##0" extra is -3, so only the fourth
                // placeholder writes a digit.
                int position = integerIndex + extra;
                emitInteger(position, position + 1);
                ++integerIndex;
                break;
            }
            case Token::DecimalPoint:
                if (!integerEmitted) {
                    emitInteger(0, length);
                    integerEmitted = true;
                }
                if (shownFraction > 0) out += '.';
                break;
            case Token::FractionDigit:
                if (fractionIndex < shownFraction) out += fraction[static_cast<std::size_t>(fractionIndex)];
                ++fractionIndex;
                break;
            case Token::Literal:
                out += token.text;
                break;
        }
    }
    return out;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view format) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (format.empty()) return DoubleToString(value);
    return Render(FromFloating(value, 15), format);
}

std::string NumberFormat::Format(float value, std::string_view format) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (format.empty()) return FloatToString(value);
    return Render(FromFloating(value, 7), format);
}

// Digits come straight from the integer, so 9007199254740993 keeps its last digit, which a double
// would lose.
std::string NumberFormat::Format(std::int64_t value, std::string_view format) {
    if (format.empty()) return std::to_string(value);
    return Render(FromInteger(value), format);
}

}  // namespace varno
