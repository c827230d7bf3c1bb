/*
 * Gives read-only access to a host string's bytes or converted text, holding whatever keeps those
 * bytes alive until the view is destroyed. The host version picks one of two paths: a filled data
 * record that must be disposed, or a string that must be unlocked. Text conversions run on the
 * first request for a pointer or length, and their outcome, even a failed one, is kept. Pointers
 * handed out are therefore valid only as long as the view object.
 */
#include "support/string_views.h"

#include <cstring>

#include "bridge/host_services.h"
#include "bridge/plugin_entry.h"
#include "support/string_builders.h"

namespace {

// Every empty view points here, so that a view's pointer is never null.
const char EmptyBufferUInt8[4] = {0, 0, 0, 0};
const uint16_t EmptyBufferUInt16[2] = {0, 0};

bool NewerHost(double gate) {
  return rbversion_rbversion >= gate;
}

}  // namespace

// The string must not be null. An 8-byte pointer fills bytes 4 to 11, right before the length, and
// is not aligned there, hence the memcpy.
const char* REALStringRecordText(REALstring string) {
  const char* buffer;
  std::memcpy(&buffer, reinterpret_cast<const char*>(string) + 4, sizeof buffer);
  return buffer + 1;
}

int32_t REALStringRecordLength(REALstring string) {
  int32_t length;
  std::memcpy(&length, reinterpret_cast<const char*>(string) + 12, sizeof length);
  return length;
}

rbData::rbData(REALstring string) {
  if (string == nullptr) return;
  if (NewerHost(kNewerByteViewHost)) {
    if (!REALGetStringData(string, kREALRawBytesEncoding, &record_)) return;
    recordFilled_ = 1;
    data = static_cast<const char*>(record_.data);
    length = record_.length;
    return;
  }
  // The text is not copied: data points into the string's own buffer, so the lock is held until
  // Clear.
  lockedString_ = string;
  REALLockString(string);
  length = REALStringRecordLength(string);
  data = REALStringRecordText(string);
}

rbData::~rbData() {
  Clear();
}

void rbData::Clear() {
  if (lockedString_ != nullptr) REALUnlockString(lockedString_);
  if (recordFilled_) REALDisposeStringData(&record_);
  lockedString_ = nullptr;
  recordFilled_ = 0;
  data = nullptr;
  length = 0;
}

// A null string returns before the lengths become -1, so both views already count as computed and
// stay empty.
rbText::rbText(REALstring string) {
  macRoman_.pointer = EmptyBufferUInt8;
  utf16_.pointer = EmptyBufferUInt16;
  if (string == nullptr) return;
  if (REALGetStringEncoding(string) == kREALRawBytesEncoding) {
    // Raw bytes read as MacRoman text.
    rbData bytes(string);
    // The new string is a copy, so it outlives the local byte view. With no bytes it is null,
    // which the conversions treat as empty text.
    source_ = REALBuildUnicodeString(bytes.data, bytes.length, kREALMacRomanEncoding);
  } else {
    source_ = string;
    REALLockString(string);
  }
  macRoman_.length = -1;
  utf16_.length = -1;
}

rbText::~rbText() {
  Release(macRoman_);
  Release(utf16_);
  if (source_ != nullptr) REALUnlockString(source_);
  source_ = nullptr;
  macRoman_.length = utf16_.length = 0;
  macRoman_.pointer = EmptyBufferUInt8;
  utf16_.pointer = EmptyBufferUInt16;
}

void rbText::Release(View& view) {
  if (view.converted != nullptr) REALUnlockString(view.converted);
  if (view.recordFilled) REALDisposeStringData(&view.record);
  view.converted = nullptr;
  view.recordFilled = 0;
}

bool rbText::Fill(View& view, uint32_t encoding, double gate) {
  if (NewerHost(gate)) {
    if (!REALGetStringData(source_, encoding, &view.record)) return false;
    view.recordFilled = 1;
    view.pointer = view.record.data;
    view.length = view.record.length;
    return true;
  }
  view.converted = REALConvertString(source_, encoding);
  if (view.converted == nullptr) return false;
  view.pointer = REALStringRecordText(view.converted);
  view.length = REALStringRecordLength(view.converted);
  return true;
}

void rbText::ConvertMacRoman() {
  if (macRoman_.length >= 0) return;
  // Set before the attempt, so a failed conversion leaves an empty view that is not tried again.
  macRoman_.length = 0;
  macRoman_.pointer = EmptyBufferUInt8;
  if (source_ == nullptr) return;
  if (!Fill(macRoman_, kREALMacRomanEncoding, kNewerMacRomanViewHost)) {
    macRoman_.length = 0;
    macRoman_.pointer = EmptyBufferUInt8;
  }
}

const char* rbText::GetMacRoman() {
  ConvertMacRoman();
  return static_cast<const char*>(macRoman_.pointer);
}

int32_t rbText::LengthMacRoman() {
  ConvertMacRoman();
  return macRoman_.length;
}

void rbText::ConvertUTF16() {
  if (utf16_.length >= 0) return;
  utf16_.length = 0;
  utf16_.pointer = EmptyBufferUInt16;
  if (source_ == nullptr) return;
  if (!Fill(utf16_, kREALUTF16Encoding, kNewerUTF16ViewHost)) {
    utf16_.length = 0;
    utf16_.pointer = EmptyBufferUInt16;
    return;
  }
  // Fill gives bytes; this makes them units, dropping an odd last byte: 7 bytes become 3 units.
  utf16_.length = static_cast<int32_t>(static_cast<uint32_t>(utf16_.length) / 2);
  // Byte-order marks are not text: a leading FEFF goes, then a leading FFFE.
  auto units = static_cast<const uint16_t*>(utf16_.pointer);
  if (utf16_.length > 0 && units[0] == 0xFEFF) {
    ++units;
    --utf16_.length;
  }
  if (utf16_.length > 0 && units[0] == 0xFFFE) {
    ++units;
    --utf16_.length;
  }
  // Only the pointer moves past the marks. The record or converted string still owns the buffer,
  // so Release is unaffected.
  utf16_.pointer = units;
}

const uint16_t* rbText::GetUTF16() {
  ConvertUTF16();
  return static_cast<const uint16_t*>(utf16_.pointer);
}

int32_t rbText::LengthUTF16() {
  ConvertUTF16();
  return utf16_.length;
}
