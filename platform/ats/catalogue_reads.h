// Copies out of the shared catalogue's fonts, their details and families: the
// value read returns, or nullopt for a reference that is not (or no longer)
// live.
#pragma once

#include <optional>
#include <utility>

#include "ats/catalogue_instance.h"

namespace platform::ats {

template <class Read>
auto readFont(ATSFontRef ref, Read read)
    -> std::optional<decltype(read(std::declval<const Font&>()))> {
  std::optional<decltype(read(std::declval<const Font&>()))> value;
  sharedCatalogue().withFont(ref, [&](const Font& font) { value = read(font); });
  return value;
}

// The details may be read from the font's file first: never call this while
// holding the catalogue's lock.
template <class Read>
auto readFontDetails(ATSFontRef ref, Read read)
    -> std::optional<decltype(read(std::declval<const FaceDetails&>()))> {
  const std::shared_ptr<const FaceDetails> details = sharedCatalogue().details(ref);
  if (details == nullptr) return std::nullopt;
  return read(*details);
}

template <class Read>
auto readFamily(ATSFontFamilyRef ref, Read read)
    -> std::optional<decltype(read(std::declval<const Family&>()))> {
  std::optional<decltype(read(std::declval<const Family&>()))> value;
  sharedCatalogue().withFamily(ref, [&](const Family& family) { value = read(family); });
  return value;
}

}  // namespace platform::ats
