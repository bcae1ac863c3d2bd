#include "ui/controls/KnobText.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Copies the digits at pos into out; answers how many there were.
size_t TakeDigits(const std::string& text, size_t& pos, std::string& out)
{
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        out += text[pos++];
    return pos - start;
}

// The number as digits and a power of ten ("12.5e1" is "125e0"), in the form
// strtod reads whatever the C library's locale says of decimal points; or
// nothing when the text is not a number written with this separator.
std::optional<std::string> NormalizedNumber(const std::string& text, char decimalSeparator)
{
    size_t pos = 0, end = text.size();
    while (pos < end && IsBlank(text[pos]))
        ++pos;
    while (end > pos && IsBlank(text[end - 1]))
        --end;
    const std::string body = text.substr(pos, end - pos);
    std::string out;
    pos = 0;
    if (pos < body.size() && (body[pos] == '+' || body[pos] == '-')) {
        if (body[pos] == '-')
            out += '-';
        ++pos;
    }
    size_t mantissaDigits = TakeDigits(body, pos, out);
    long fractionDigits = 0;
    if (pos < body.size() && body[pos] == decimalSeparator) {
        ++pos;
        fractionDigits = static_cast<long>(TakeDigits(body, pos, out));
        mantissaDigits += fractionDigits;
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    std::string exponent = "0";
    if (pos < body.size() && (body[pos] == 'e' || body[pos] == 'E')) {
        ++pos;
        exponent.clear();
        if (pos < body.size() && (body[pos] == '+' || body[pos] == '-'))
            exponent += body[pos++];
        if (TakeDigits(body, pos, exponent) == 0)
            return std::nullopt;
    }
    if (pos != body.size())
        return std::nullopt;
    // An exponent beyond a long long puts the number far beyond any double.
    errno = 0;
    const long long power = std::strtoll(exponent.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return std::nullopt;
    return out + "e" + std::to_string(power - fractionDigits);
}

}  // namespace

std::string FormatKnobValue(float value, char decimalSeparator)
{
    // printf's general format shows the float's exact value rounded to four
    // digits; its decimal point is the only character that is neither a
    // digit, a sign nor the exponent's "e", whatever the C library's locale.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4g", static_cast<double>(value));
    std::string text(buffer);
    for (char& c : text)
        if (!IsDigit(c) && c != '-' && c != '+' && c != 'e')
            c = decimalSeparator;
    return text;
}

std::optional<float> ParseKnobValue(const std::string& text, char decimalSeparator)
{
    const std::optional<std::string> number = NormalizedNumber(text, decimalSeparator);
    if (!number)
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(number->c_str(), &end);
    if (end != number->c_str() + number->size())
        return std::nullopt;
    // Beyond the double range, above or below: no number.
    if (errno == ERANGE && (std::isinf(value) || value == 0))
        return std::nullopt;
    if (std::fabs(value) > FLT_MAX)
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
