// Little-endian bytes of a resource image, written one field after another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

class Bytes {
  public:
    void u8(uint8_t v) { data_.push_back(v); }
    void u16(uint16_t v) {
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v) {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    }
    // A text and its terminating zero.
    void text(const std::string& s) {
        data_.insert(data_.end(), s.begin(), s.end());
        u8(0);
    }
    void append(const std::vector<uint8_t>& more) {
        data_.insert(data_.end(), more.begin(), more.end());
    }
    const std::vector<uint8_t>& data() const { return data_; }
    std::vector<uint8_t> take() { return std::move(data_); }

  private:
    std::vector<uint8_t> data_;
};

} // namespace rc
