// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textrules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace dividra {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '+' || c == '-'; }
bool isSeparator(char c) { return c == '.' || c == ','; }

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool hasNonZeroDigit(std::string_view digits)
{
    return digits.find_first_not_of('0') != std::string_view::npos;
}

// Multiplies a number held as decimal digits, least significant first, by
// FACTOR.
void multiplyDigits(std::string &digits, std::uint64_t factor)
{
    std::uint64_t carry = 0;
    for (char &digit : digits) {
        carry += static_cast<std::uint64_t>(digit - '0') * factor;
        digit = static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    for (; carry != 0; carry /= 10)
        digits.push_back(static_cast<char>('0' + carry % 10));
}

// A positive float's value written out in full: its decimal digits, most
// significant first, and the power of ten of the first. Every finite float
// is an integer under 2^24 times a power of two, m * 2^e: its value is the
// integer m * 2^e, or m * 5^-e shifted -e places right, a few hundred
// digits at most. Written out by hand because the C++ library's formatting
// with a precision carries a hundred kilobytes of tables into the page.
std::pair<std::string, int> exactDecimal(float magnitude)
{
    int e = 0;
    auto m = static_cast<std::uint32_t>(std::ldexp(std::frexp(magnitude, &e), 24));
    e -= 24;
    for (; m % 2 == 0; m /= 2)
        ++e;
    std::string digits;
    for (; m != 0; m /= 10)
        digits.push_back(static_cast<char>('0' + m % 10));
    // A power at a time that fits 32 bits: 2^30 or 5^13.
    const std::uint64_t base = e > 0 ? 2 : 5;
    for (int left = std::abs(e); left > 0;) {
        const int chunk = std::min(left, base == 2 ? 30 : 13);
        std::uint64_t factor = 1;
        for (int i = 0; i < chunk; ++i)
            factor *= base;
        multiplyDigits(digits, factor);
        left -= chunk;
    }
    std::reverse(digits.begin(), digits.end());
    const int exponent = static_cast<int>(digits.size()) - 1 + std::min(e, 0);
    return {std::move(digits), exponent};
}

} // namespace

Checked<double> readNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && isSign(text[i]))
        negative = text[i++] == '-';

    const std::size_t numberBegin = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const std::string_view integerDigits = text.substr(numberBegin, i - numberBegin);
    std::size_t fractionDigits = 0;
    if (i < text.size() && isSeparator(text[i])) {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++fractionDigits;
        }
    }
    if (integerDigits.empty() && fractionDigits == 0)
        return 0.0;

    // from_chars never consults the locale; it wants "." as the separator.
    std::string number(text.substr(numberBegin, i - numberBegin));
    if (const auto comma = number.find(','); comma != std::string::npos)
        number[comma] = '.';

    double value = 0.0;
    const std::errc error = std::from_chars(number.data(), number.data() + number.size(), value).ec;
    if (error == std::errc::result_out_of_range) {
        // Too many digits before the separator is an overflow; a fraction
        // too small for a double is as good as zero.
        if (hasNonZeroDigit(integerDigits))
            return Fault::Overflow;
        value = 0.0;
    }
    return negative ? -value : value;
}

Checked<std::int16_t> roundToInt16(double value)
{
    // The default rounding mode rounds halves to even.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        return Fault::Overflow;
    return static_cast<std::int16_t>(rounded);
}

bool isNumericText(std::string_view text)
{
    text = trimBlanks(text);
    if (!text.empty() && isSign(text.front()))
        text.remove_prefix(1);
    bool sawDigit = false;
    bool sawSeparator = false;
    for (const char c : text) {
        if (isDigit(c)) {
            sawDigit = true;
        } else if (isSeparator(c) && !sawSeparator) {
            sawSeparator = true;
        } else {
            return false;
        }
    }
    return sawDigit;
}

std::string formatSingle(float value)
{
    if (value == 0.0f)
        return "0"; // also for -0
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isnan(value))
        return text + "NAN";
    if (std::isinf(value))
        return text + "INF";

    // printf's "%.7G" in the C locale, with a comma for the point: seven
    // significant digits, rounded half to even on the exact value, without
    // trailing zeros, and an exponent where the value is under 0,0001 or
    // has more than seven whole digits.
    constexpr std::size_t precision = 7;
    auto [digits, exponent] = exactDecimal(std::fabs(value));
    if (digits.size() > precision) {
        const char next = digits[precision];
        const bool beyondHalf = digits.find_first_not_of('0', precision + 1) != std::string::npos;
        const bool odd = (digits[precision - 1] - '0') % 2 == 1;
        digits.resize(precision);
        if (next > '5' || (next == '5' && (beyondHalf || odd))) {
            std::size_t i = precision;
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0) {
                digits.front() = '1';
                ++exponent;
            } else {
                ++digits[i - 1];
            }
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    const auto withFraction = [&text](std::string_view whole, std::string_view fraction) {
        text += whole;
        if (!fraction.empty())
            text.append(",").append(fraction);
    };
    if (exponent < -4 || exponent >= static_cast<int>(precision)) {
        withFraction(std::string_view(digits).substr(0, 1), std::string_view(digits).substr(1));
        text += exponent < 0 ? "E-" : "E+";
        if (std::abs(exponent) < 10)
            text += '0';
        text += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        withFraction("0", std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits);
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        digits.resize(std::max(digits.size(), whole), '0');
        withFraction(std::string_view(digits).substr(0, whole), std::string_view(digits).substr(whole));
    }
    return text;
}

} // namespace dividra
