/*
 * Copies text between CFStrings and UTF-16 strings, passing explicit lengths so that embedded null
 * units survive.
 */
#include "ats/cf_text.h"

namespace platform::ats {

std::optional<std::u16string> stringUnits(CFStringRef ref) {
  // The null test must come first, because CFGetTypeID needs a real object. Other CF types are
  // turned away before any string call.
  if (ref == nullptr || CFGetTypeID(ref) != CFStringGetTypeID()) return std::nullopt;
  std::u16string units(static_cast<size_t>(CFStringGetLength(ref)), u'\0');
  CFStringGetCharacters(ref, CFRangeMake(0, static_cast<CFIndex>(units.size())),
                        reinterpret_cast<UniChar*>(units.data()));
  return units;
}

CFStringRef newString(const std::u16string& units) {
  return CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(units.data()),
                                      static_cast<CFIndex>(units.size()));
}

}  // namespace platform::ats
