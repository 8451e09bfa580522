// Reading little-endian fields from a byte span without ever going past its
// end: a read that does not fit fails, and every later read fails too.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kernel {

class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    size_t offset() const { return pos_; }
    size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
    bool at_end() const { return ok_ && pos_ == bytes_.size(); }

    uint8_t u8() {
        if (!need(1)) return 0;
        return bytes_[pos_++];
    }
    uint16_t u16() {
        if (!need(2)) return 0;
        uint16_t v = uint16_t(bytes_[pos_] | bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    uint32_t u32() {
        uint32_t lo = u16();
        uint32_t hi = u16();
        return lo | hi << 16;
    }
    // A zero-terminated text; fails when the zero is missing.
    std::string text() {
        if (!ok_) return {};
        for (size_t end = pos_; end < bytes_.size(); ++end) {
            if (bytes_[end] == 0) {
                std::string s(bytes_.begin() + pos_, bytes_.begin() + end);
                pos_ = end + 1;
                return s;
            }
        }
        ok_ = false;
        return {};
    }
    std::span<const uint8_t> take(size_t n) {
        if (!need(n)) return {};
        auto s = bytes_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    uint8_t peek() const { return ok_ && pos_ < bytes_.size() ? bytes_[pos_] : 0; }

  private:
    bool need(size_t n) {
        if (ok_ && bytes_.size() - pos_ >= n) return true;
        ok_ = false;
        return false;
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace kernel
