// The C run-time pieces of crt.h over the host's C library and host.h:
// numbers, texts, chance and time (the files are in crt_files.cpp).
//
// The host's headers come first: crt.h brings its names into the global
// namespace, where they would meet the host's own.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <system_error>

#include <crt.h>

#include "host/host.h"
#include "kernel/crt_state.h"

namespace win16::crt {

namespace {

bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the longest decimal floating-point number at the start of
// `text`: digits with an optional point (at least one digit), then an
// optional exponent that has at least one digit.
size_t number_length(const char* text) {
    size_t n = 0, digits = 0;
    while (is_digit(text[n]))
        ++n, ++digits;
    if (text[n] == '.') {
        ++n;
        while (is_digit(text[n]))
            ++n, ++digits;
    }
    if (digits == 0) return 0;
    if (text[n] == 'e' || text[n] == 'E') {
        size_t m = n + 1;
        if (text[m] == '+' || text[m] == '-') ++m;
        if (is_digit(text[m])) {
            while (is_digit(text[m]))
                ++m;
            n = m;
        }
    }
    return n;
}

#if defined(__cpp_lib_to_chars)
// The decimal exponent of the leading digit of a number in `text` (digits,
// an optional point and fraction, an optional exponent), to tell an overflow
// from an underflow.
long magnitude_of(std::string_view text) {
    long exponent = 0;
    size_t e = text.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                        exponent);
    }
    std::string_view mantissa = text.substr(0, e);
    size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    size_t point = mantissa.find('.');
    if (point == std::string_view::npos) point = mantissa.size();
    long position = first < point ? long(point - first) : -long(first - point - 1);
    return exponent + position;
}

// The double nearest the decimal number `text` (as number_length measures
// it), read as the "C" locale reads it: HUGE_VAL beyond the largest double,
// 0 below the smallest.
double decimal_value(std::string_view text) {
    double value = 0.0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range) value = magnitude_of(text) > 0 ? HUGE_VAL : 0.0;
    return value;
}
#else
// The same from strtod_l in the "C" locale, where the C++ library has no
// floating-point from_chars (Emscripten's libc++). Its C library rounds
// exactly as from_chars does, gives HUGE_VAL past the largest double and 0
// or the nearest subnormal below the smallest normal one.
double decimal_value(std::string_view text) {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t());
    std::string terminated(text);
    return strtod_l(terminated.c_str(), nullptr, c_locale);
}
#endif

} // namespace

int rand() {
    uint32_t& next = state().rand_next;
    next = next * 1103515245u + 12345u;
    return int((next / 65536u) % 32768u);
}

void srand(unsigned int seed) {
    state().rand_next = seed;
}

clock_t clock() {
    return clock_t(host::now_ms());
}

time_t time(time_t* out) {
    time_t now = time_t(host::calendar_seconds());
    if (out) *out = now;
    return now;
}

int sprintf(char* buffer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = win16::crt::vsprintf(buffer, format, args);
    va_end(args);
    return n;
}

int vsprintf(char* buffer, const char* format, va_list args) {
    return std::vsprintf(buffer, format, args);
}

// Leading blanks, a sign, then a decimal number in the "C" locale whatever
// the host's locale is; no hexadecimal, no infinity, no NaN. Nothing that
// reads as a number gives 0; a number too large for a double gives
// HUGE_VAL with its sign, one too small 0.
double atof(const char* text) {
    if (!text) return 0.0;
    while (is_space(*text))
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    size_t length = number_length(text);
    if (length == 0) return negative ? -0.0 : 0.0;
    double value = decimal_value(std::string_view(text, length));
    return negative ? -value : value;
}

// Leading blanks, a sign, then decimal digits; the value wraps as the
// machine's int does.
int atoi(const char* text) {
    if (!text) return 0;
    while (is_space(*text))
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    unsigned value = 0;
    while (is_digit(*text))
        value = value * 10u + unsigned(*text++ - '0');
    return int(negative ? 0u - value : value);
}

void* memset(void* dst, int value, size_t count) {
    return std::memset(dst, value, count);
}
void* memcpy(void* dst, const void* src, size_t count) {
    return std::memcpy(dst, src, count);
}
size_t strlen(const char* s) {
    return std::strlen(s);
}
char* strcpy(char* dst, const char* src) {
    return std::strcpy(dst, src);
}
char* strncpy(char* dst, const char* src, size_t count) {
    return std::strncpy(dst, src, count);
}

} // namespace win16::crt
