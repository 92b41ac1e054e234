#pragma once
// Text forms of plain values as they appear in our logs and event texts: numbers in
// their shortest round-trip form ("0.1", "1E+20", "NaN", "Infinity") and booleans as
// "True"/"False". Every module that prints a value into a log line uses these, so the
// same value always reads the same way.
#include <string>
#include <string_view>

namespace varno {

// Shortest text that reads back to the same float; switches to exponent form ("1E+07")
// once the number has more integer digits than single precision holds (7).
std::string FloatToString(float value);
// The same for doubles, with the switch at 15 integer digits.
std::string DoubleToString(double value);
std::string_view BoolToString(bool value);

}  // namespace varno
