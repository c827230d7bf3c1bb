/*
 * Holds one counted reference to a host string record: copying locks the record again, moving
 * passes the reference on, and destruction unlocks it. A holder without a record reads as empty
 * text in encoding 0. Text is copied out, so it outlives the record.
 */
#include <TextEncodingConversion.h>

#include "host/errors.h"
#include "host/value.h"
#include "runtime_core.h"

namespace host {

String::String(const String& other) : record_(other.record_) {
  RuntimeCore::lock(record_);
}

String::String(String&& other) noexcept : record_(other.record_) {
  other.record_ = nullptr;
}

// The by-value parameter carries the old record away after the swap and unlocks it, so assigning a
// string to itself needs no test.
String& String::operator=(String other) noexcept {
  std::swap(record_, other.record_);
  return *this;
}

String::~String() {
  RuntimeCore::unlock(record_);
}

String String::adopt(StringRecord* record) {
  return String(RuntimeCore::checked(record));
}

// Adds a reference of its own, where adopt takes over the caller's.
String String::retain(StringRecord* record) {
  record = RuntimeCore::checked(record);
  RuntimeCore::lock(record);
  return String(record);
}

StringRecord* String::release() {
  StringRecord* record = record_;
  record_ = nullptr;
  return record;
}

std::string String::bytes() const {
  return record_ ? std::string(record_->text(), static_cast<size_t>(record_->length))
                 : std::string();
}

uint32_t String::encoding() const {
  return record_ ? record_->encoding : 0;
}

std::string String::utf8() const {
  if (!record_) return {};
  uint32_t from = record_->encoding;
  if (from == encoding::kUTF8 || from == encoding::kUnknown) return bytes();
  auto text = platform::encodings::convert(bytes(), from, encoding::kUTF8);
  if (!text) throw HostError("the string's bytes are not valid in its encoding");
  return *text;
}

}  // namespace host
