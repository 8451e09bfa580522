// The window system's string functions: lstrlen, lstrcpy and wsprintf.
//
// wsprintf formats as the 16-bit system's does: %d %i %u %x %X %s %c and %%,
// each with the flags '-' (left-justify), '0' (pad with zeros) and '#' (0x
// before hexadecimal), a width, a precision (the most characters of a text,
// the fewest digits of a number), and 'l' for a 32-bit LONG argument; without
// 'l' a number is a 16-bit int. There is no floating point. The output is at
// most 1024 bytes, the terminating zero included, and the count returned
// leaves out the zero.
#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <string_view>

namespace {

constexpr int max_output = 1024;

// Appends to the caller's buffer, keeping room for the terminating zero.
class Output {
  public:
    explicit Output(LPSTR buffer) : buffer_(buffer) {}
    void put(char c) {
        if (count_ < max_output - 1) buffer_[count_++] = c;
    }
    void put(std::string_view text) {
        for (char c : text)
            put(c);
    }
    void pad(char c, int n) {
        for (; n > 0; --n)
            put(c);
    }
    int finish() {
        buffer_[count_] = '\0';
        return count_;
    }

  private:
    LPSTR buffer_;
    int count_ = 0;
};

struct Conversion {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;
    bool is_long = false;
    char type = 0;
};

// Reads the flags, width, precision and size of one conversion after its '%'.
const char* parse_conversion(const char* p, Conversion& conv) {
    for (;; ++p) {
        if (*p == '-')
            conv.left = true;
        else if (*p == '0')
            conv.zero = true;
        else if (*p == '#')
            conv.alternate = true;
        else
            break;
    }
    while (*p >= '0' && *p <= '9')
        conv.width = conv.width * 10 + (*p++ - '0');
    if (*p == '.') {
        conv.precision = 0;
        for (++p; *p >= '0' && *p <= '9'; ++p)
            conv.precision = conv.precision * 10 + (*p - '0');
    }
    if (*p == 'l' || *p == 'L') conv.is_long = true, ++p;
    conv.type = *p;
    return p;
}

// Writes a number, its sign or 0x in `prefix`, padded to the field width.
void put_field(Output& out, const Conversion& conv, std::string_view prefix,
               std::string_view digits) {
    int zeros = conv.precision > int(digits.size()) ? conv.precision - int(digits.size()) : 0;
    int length = int(prefix.size()) + zeros + int(digits.size());
    int fill = conv.width > length ? conv.width - length : 0;
    if (conv.left) {
        out.put(prefix);
        out.pad('0', zeros);
        out.put(digits);
        out.pad(' ', fill);
    } else if (conv.zero && conv.precision < 0) {
        out.put(prefix);
        out.pad('0', zeros + fill);
        out.put(digits);
    } else {
        out.pad(' ', fill);
        out.put(prefix);
        out.pad('0', zeros);
        out.put(digits);
    }
}

// The digits of `value` in `base`, into the end of `buffer`.
std::string_view digits_of(uint32_t value, unsigned base, bool upper, char (&buffer)[12]) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char* end = buffer + sizeof buffer;
    char* p = end;
    do {
        *--p = set[value % base];
        value /= base;
    } while (value != 0);
    return {p, size_t(end - p)};
}

void put_number(Output& out, const Conversion& conv, va_list& args) {
    char buffer[12];
    bool is_signed = conv.type == 'd' || conv.type == 'i';
    uint32_t magnitude;
    bool negative = false;
    if (is_signed) {
        int32_t value = conv.is_long ? int32_t(va_arg(args, LONG)) : int16_t(va_arg(args, int));
        negative = value < 0;
        magnitude = negative ? 0u - uint32_t(value) : uint32_t(value);
    } else {
        magnitude = conv.is_long ? uint32_t(va_arg(args, LONG)) : uint16_t(va_arg(args, int));
    }
    unsigned base = conv.type == 'x' || conv.type == 'X' ? 16 : 10;
    std::string_view digits = digits_of(magnitude, base, conv.type == 'X', buffer);
    // A precision of 0 prints nothing for the value 0.
    if (conv.precision == 0 && magnitude == 0) digits = {};
    std::string_view prefix;
    if (negative)
        prefix = "-";
    else if (conv.alternate && base == 16 && magnitude != 0)
        prefix = conv.type == 'X' ? "0X" : "0x";
    put_field(out, conv, prefix, digits);
}

void put_text(Output& out, const Conversion& conv, std::string_view text) {
    if (conv.precision >= 0 && size_t(conv.precision) < text.size())
        text = text.substr(0, size_t(conv.precision));
    int fill = conv.width > int(text.size()) ? conv.width - int(text.size()) : 0;
    if (!conv.left) out.pad(conv.zero ? '0' : ' ', fill);
    out.put(text);
    if (conv.left) out.pad(' ', fill);
}

} // namespace

int lstrlen(LPCSTR s) {
    if (!s) return 0;
    int n = 0;
    while (s[n])
        ++n;
    return n;
}

LPSTR lstrcpy(LPSTR dst, LPCSTR src) {
    LPSTR p = dst;
    while ((*p++ = *src++) != '\0') {
    }
    return dst;
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    Output out(buffer);
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        Conversion conv;
        p = parse_conversion(p + 1, conv);
        switch (conv.type) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X': put_number(out, conv, args); break;
        case 's': {
            LPCSTR text = va_arg(args, LPCSTR);
            put_text(out, conv, text ? std::string_view(text) : std::string_view("(null)"));
            break;
        }
        case 'c': {
            char c = char(va_arg(args, int));
            put_text(out, conv, std::string_view(&c, 1));
            break;
        }
        case '\0': --p; break; // a '%' at the very end stands for nothing
        default: out.put(conv.type); break;
        }
    }
    va_end(args);
    return out.finish();
}
