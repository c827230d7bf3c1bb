// Entry points for strings and their encodings.
#include <TextEncodingConversion.h>

#include <cstdlib>
#include <cstring>

#include "entries.h"

namespace host::entries {
namespace {

// Marks a StringData that getStringData filled, so that disposeStringData frees nothing else.
constexpr uint32_t kStringDataMagic = 0x48534454;  // 'HSDT'

}  // namespace

void lockString(RuntimeCore&, StringRecord* string) {
  RuntimeCore::lock(string);
}

void unlockString(RuntimeCore&, StringRecord* string) {
  RuntimeCore::unlock(string);
}

StringRecord* buildString(RuntimeCore& core, const char* bytes, int32_t length) {
  // The bytes carry no encoding until the plugin sets one.
  return core.newString(bytes, length, encoding::kUnknown);
}

uint32_t getStringEncoding(RuntimeCore&, StringRecord* string) {
  string = RuntimeCore::checked(string);
  return string ? string->encoding : 0;
}

void setStringEncoding(RuntimeCore&, StringRecord* string, uint32_t encoding) {
  string = RuntimeCore::checked(string);
  // Only the label changes; the length and the bytes stay as they are.
  if (string) string->encoding = encoding;
}

StringRecord* convertString(RuntimeCore& core, StringRecord* string, uint32_t encoding) {
  return core.convertString(RuntimeCore::checked(string), encoding);
}

uint8_t getStringData(RuntimeCore& core, StringRecord* string, uint32_t encoding, StringData* out) {
  string = RuntimeCore::checked(string);
  if (!string || !out) return 0;
  std::string_view stored(string->text(), static_cast<size_t>(string->length));
  std::string converted;
  // Asking for kUnknown means the bytes as stored, so neither that nor a matching encoding needs a
  // conversion.
  if (encoding != encoding::kUnknown && encoding != string->encoding) {
    // Bytes without a known encoding have no source to convert from, so the request fails instead
    // of guessing.
    if (string->encoding == encoding::kUnknown) return 0;
    auto result = platform::encodings::convert(stored, string->encoding, encoding);
    if (!result) return 0;
    converted = std::move(*result);
    // `stored` now views `converted`, which is declared outside this block so that it lives until
    // the copy below.
    stored = converted;
  }
  // Four zero bytes after the data end it in any encoding, UTF-32 included.
  auto* bytes = static_cast<char*>(std::calloc(1, stored.size() + 4));
  if (!bytes) return 0;
  // The reported length leaves out the terminator: 5 bytes of text take a block of 9 and report 5.
  // An empty string still gets a block of 4 and succeeds.
  std::memcpy(bytes, stored.data(), stored.size());
  *out = StringData{bytes, static_cast<int32_t>(stored.size()), encoding, {kStringDataMagic, 0}};
  // Counts buffers handed out; disposeStringData takes each off again, so the two must stay in
  // step.
  ++core.liveStringData;
  return 1;
}

void disposeStringData(RuntimeCore& core, StringData* data) {
  // The reset below also clears the mark, so disposing of the same StringData twice frees and
  // counts it once.
  if (!data || data->hostWords[0] != kStringDataMagic) return;
  std::free(const_cast<void*>(data->data));
  *data = StringData{};
  --core.liveStringData;
}

const char* stringGetCString(RuntimeCore&, StringRecord* string) {
  string = RuntimeCore::checked(string);
  // No copy is made and no reference taken: the pointer is of use only while the string lives.
  return string ? string->text() : nullptr;
}

}  // namespace host::entries
