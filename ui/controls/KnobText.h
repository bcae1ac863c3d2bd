// How knob values read as text: four significant digits, and the decimal
// separator of the user's locale both ways.
#pragma once
#include <optional>
#include <string>

// General format with four significant digits ("%.4g"): 0.33, 1, 255, 0.125.
std::string FormatKnobValue(float value, char decimalSeparator);

// A decimal number with an optional sign, fraction and exponent, blanks
// around it allowed; nothing else (no thousands separators, no "inf").
// Numbers beyond the float range give an infinity of their sign; beyond the
// double range, no number.
std::optional<float> ParseKnobValue(const std::string& text, char decimalSeparator);
