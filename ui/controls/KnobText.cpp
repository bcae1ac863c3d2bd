#include "ui/controls/KnobText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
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

// The number in the form the standard conversion reads, or nothing when the
// text is not a number written with this separator.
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
    if (pos < body.size() && body[pos] == decimalSeparator) {
        out += '.';
        ++pos;
        mantissaDigits += TakeDigits(body, pos, out);
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (pos < body.size() && (body[pos] == 'e' || body[pos] == 'E')) {
        out += 'e';
        ++pos;
        if (pos < body.size() && (body[pos] == '+' || body[pos] == '-'))
            out += body[pos++];
        if (TakeDigits(body, pos, out) == 0)
            return std::nullopt;
    }
    if (pos != body.size())
        return std::nullopt;
    return out;
}

}  // namespace

std::string FormatKnobValue(float value, char decimalSeparator)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 4);
    std::string text(buffer, result.ptr);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

std::optional<float> ParseKnobValue(const std::string& text, char decimalSeparator)
{
    const std::optional<std::string> number = NormalizedNumber(text, decimalSeparator);
    if (!number)
        return std::nullopt;
    double value = 0;
    const char* first = number->data();
    const char* last = first + number->size();
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last)
        return std::nullopt;
    if (std::fabs(value) > FLT_MAX)
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
