#pragma once
// Number text: reading the two input boxes and printing the readouts.
//
// The decimal separator is one character, passed as its UTF-8 bytes
// ("." or "," in practice). Texts are UTF-8.
//
// StrToFloat (the syntax the input boxes accept):
//   "4"        -> 4          "  4  "  -> 4         "-4"   -> -4
//   "."        -> 0          "4e"     -> 4         "+.5E+1" -> 5
//   "1e4000"   -> 1e4000 (an extended value; narrowing it overflows later)
//   "", "-", "4 a", "e5", "- 4", "1e5000"  -> EConvertError
// Only code 32 counts as a blank. The digits are accumulated in extended
// precision, then scaled by the power of ten with one rounding to nearest
// even; a value beyond the extended range is an error, one below it reads as
// zero (or a subnormal where it rounds to one), and the sign comes last
// ("-0" gives negative zero).
//
// FormatReadout (fixed, 3 decimals, up to 10 significant digits):
//   0.0625f -> "0.063"     -0.0003f -> "-0.000"    -0.00003f -> "0.000"
//   9999998976.0f -> "9999998976.000"   1e10f -> "1E10"
//   6822021300224.0f -> "6.8220213E12"  FLT_MAX -> "3.402823466E38"
// Rounding is decided on the exact value of the float, halves away from zero;
// a magnitude below 0.0001 prints "0.000" without a sign, INF and NAN print
// as such.
//
// FormatShortest (a value as the program read it, for people and
// spreadsheets): the fewest significant digits that StrToFloat reads back to
// the same float (through double, as an input box is read) or double; plain
// from 0.0001 up to below 10^10, else the readouts' exponent form:
//   4.0f -> "4"    100.5f -> "100.5"    0.1f -> "0.1"    0.0f -> "0"
//   1e36 -> "1E36" 2.5e-7 -> "2.5E-7"   1234567890.0 -> "1234567890"

#include <string>
#include <string_view>

#include "platform/extended.h"

namespace platform {

// Reads a number; raises EConvertError quoting `text` when it is not one.
Extended StrToFloat(std::string_view text, std::string_view decimalSeparator);

// The readout text of a single-precision value.
std::string FormatReadout(float value, std::string_view decimalSeparator);

// The shortest text that reads back to `value`.
std::string FormatShortest(float value, std::string_view decimalSeparator);
std::string FormatShortest(double value, std::string_view decimalSeparator);

// A double to `digits` significant digits (1 to 17; halves away from zero,
// decided on the exact value), trailing zeros dropped, laid out as
// FormatShortest's texts: for a table of numbers that a spreadsheet reads.
//   (3.2199379, 9) -> "3.2199379"   (1.0 / 3, 4) -> "0.3333"
//   (123456.7, 2) -> "120000"       (2.5e-7, 9) -> "2.5E-7"
std::string FormatSignificant(double value, int digits, std::string_view decimalSeparator);

// The same digits for a sentence: plain where FormatSignificant writes them
// plain, else the power of ten in words, as the program writes numbers in
// its sentences ("2 x 10^-10 C/m").
//   (7.1e-5, 2) -> "7.1 x 10^-5"   (7.06e10, 2) -> "7.1 x 10^10"
//   (1e-9, 2) -> "1 x 10^-9"       (0.28, 2) -> "0.28"    (350, 2) -> "350"
std::string FormatSignificantWords(double value, int digits, std::string_view decimalSeparator);

} // namespace platform
