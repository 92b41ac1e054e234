#pragma once
// Short forms of coin amounts and prices: at most four characters of number, a blank
// and a unit of at most three letters ("1.50 k", "12.3 k", "2.50 bil"). Amounts below
// 1000 are shown with the caller's format ("0" in this game).
#include <array>
#include <string>
#include <string_view>

namespace varno {

class GameStrings final {
public:
    GameStrings() = delete;

    // Entry n-1 names 1000^n, for n = 1..101. Only the first three letters are shown.
    static constexpr std::array<std::string_view, 101> NUMBERS_NAMES{
        "k", "m", "billion", "trillion", "quadrillion", "quintillion", "sextillion", "septillion", "octillion",
        "nonillion", "decillion", "undecillion", "dodecillion", "tredecillion", "Quattuordecillion",
        "quindecillion", "seksdetsillionion", "septemdecillion", "octodecillion", "novemdecillion",
        "vigintillion", "unvigintillion", "duovigintillion", "trevigintillion", "quattuorvigintillion",
        "quinvigintillion", "sexvigintillion", "septenvigintillion", "octovigintillion", "novemvigintillion",
        "trigintillion", "untrigintillion", "duotrigintillion", "trestrigintillion", "quattuortrigintillion",
        "quintrigintillion", "sextrigintillion", "septentrigintillion", "octotrigintillion", "novemtrigintillion",
        "quadragintillion", "unquadragintillion", "duoquadragintillion", "trequadragintillion",
        "quattuorquadragintillion", "quinquadragintillion", "sexquadragintillion", "septenquadragintillion",
        "octoquadragintillion", "novemquadragintillion", "quinquagintillion", "unquinquagintillion",
        "duoquinquagintillion", "trequinquagintillion", "quattuorquinquagintillion", "quinquinquagintillion",
        "sexquinquagintillion", "septenquinquagintillion", "octoquinquagintillion", "novemquinquagintillion",
        "sexagintillion", "unsexagintillion", "duosexagintillion", "tresexagintillion", "quattuorsexagintillion",
        "quinsexagintillion", "sexsexagintillion", "septensexagintillion", "octosexagintillion",
        "novemsexagintillion", "septuagintillion", "unseptuagintillion", "duoseptuagintillion",
        "treseptuagintillion", "quattuorseptuagintillion", "quinseptuagintillion", "sexseptuagintillion",
        "septenseptuagintillion", "octoseptuagintillion", "novemseptuagintillion", "octogintillion",
        "unoctogintillion", "duooctogintillion", "treoctogintillion", "quattuoroctogintillion",
        "quinoctogintillion", "sexoctogintillion", "septoctogintillion", "octooctogintillion",
        "novemoctogintillion", "nonagintillion", "unnonagintillion", "duononagintillion", "trenonagintillion",
        "quattuornonagintillion", "quinnonagintillion", "sexnonagintillion", "septennonagintillion",
        "octononagintillion", "novemnonagintillion", "centillion",
    };

    // Two decimals cut (not rounded), e.g. 1999 gives "1.99 k", 999999.9 gives "0.99 m".
    // Amounts of 1000^102 and more, beyond the last unit, are shown as whole
    // centillions ("1000 cen"), wider than four digits but never wrong.
    static std::string GetMoneyShortVariant(double value, std::string_view defaultFormat);
    // Single-precision steps with rounding, e.g. 1999 gives "2.00 k", 999999 gives "1000 k".
    static std::string GetMoneyShortVariant(int value, std::string_view defaultFormat);
};

}  // namespace varno
