// CFSTR: one interned, never-freed string per distinct literal.
#include <map>
#include <mutex>
#include <string>

#include <CoreFoundation/CFString.h>
#include <TextEncodingConversion.h>

#include "cf/cf_string.h"

namespace {

struct ConstantStrings {
  std::mutex mutex;
  std::map<std::string, CFStringRef, std::less<>> byText;
};

ConstantStrings& constants() {
  static ConstantStrings* const table = new ConstantStrings;  // lives as long as the process
  return *table;
}

// Literals are UTF-8; bytes that are not are taken as MacRoman, which gives
// every byte a character.
std::u16string unitsOf(std::string_view literal) {
  std::optional<std::string> utf16 =
      platform::encodings::convert(literal, kCFStringEncodingUTF8, kCFStringEncodingUnicode);
  if (!utf16) {
    utf16 =
        platform::encodings::convert(literal, kCFStringEncodingMacRoman, kCFStringEncodingUnicode);
  }
  std::u16string units;
  if (utf16) units.assign(reinterpret_cast<const char16_t*>(utf16->data()), utf16->size() / 2);
  return units;
}

}  // namespace

extern "C" CFStringRef __CFStringMakeConstantString(const char* cStr) {
  if (cStr == nullptr) return nullptr;
  ConstantStrings& table = constants();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto found = table.byText.find(std::string_view(cStr));
  if (found != table.byText.end()) return found->second;
  auto* string = new platform::cf::String(unitsOf(cStr), true);
  string->keepCString(cStr, kCFStringEncodingUTF8);
  auto ref = static_cast<CFStringRef>(platform::cf::publish(string));
  table.byText.emplace(cStr, ref);
  return ref;
}
