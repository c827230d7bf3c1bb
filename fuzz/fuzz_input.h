// The fuzzer's input read as a stream of choices: bytes, words and small
// counts, zero once it runs out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint32_t word() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | byte();
    return value;
  }
  // Small numbers most of the time, any number now and then.
  uint32_t count() {
    const uint8_t kind = byte();
    return kind < 200 ? kind % 40 : word();
  }
  // One of n choices (n > 0).
  size_t pick(size_t n) { return (n > 256 ? word() : byte()) % n; }
  // Up to max bytes of the input as they stand.
  std::string bytes(size_t max) {
    const size_t length = pick(max + 1);
    const size_t available = empty() ? 0 : size_ - at_;
    const size_t taken = length < available ? length : available;
    std::string out(reinterpret_cast<const char*>(data_ + at_), taken);
    at_ += taken;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};
