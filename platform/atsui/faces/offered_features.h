// The feature types and selectors a font offers: those of its 'feat' table
// when it has one, else its OpenType features (of GSUB and GPOS) as the
// feature registry names them, with the name records that name them.
#pragma once

#include <optional>
#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

struct OfferedSelector {
  ATSUFontFeatureSelector selector = 0;
  bool onByDefault = false;
  std::optional<unsigned> nameId;  // of the name table, when the font names it
};

struct OfferedFeatureType {
  ATSUFontFeatureType type = 0;
  bool exclusive = false;
  std::optional<unsigned> nameId;
  std::vector<OfferedSelector> selectors;  // in increasing order
};

// In increasing order of type; empty for a font ATSUI cannot use.
std::vector<OfferedFeatureType> offeredFeatures(ATSUFontID font);

}  // namespace platform::atsui
