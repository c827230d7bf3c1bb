// ATSUStyleVXN's font variations, by axis tag, and font features, by type
// and selector. Each call's status lands in Lasterror.
#include <vector>

#include "styles/style_block.h"
#include "styles/style_members.h"
#include "styles/value_conversions.h"
#include "support/font_tags.h"

namespace style_members {

// Sets, reads and clears font variations and features on the ATSUI style held in the object's
// block. Calls for a single item pass ATSUI one-element arrays, as a count of 1 with the address
// of a local, while the clear-all forms pass kATSUClearAll and null arrays. HasFeature has to list
// the features set in the style and search them.
void SetVariation(REALobject instance, REALstring axis, double value) {
  StyleBlock* style = BeginCall(StyleData(instance));
  const ATSUFontVariationAxis tag = TagFromString(axis);
  // Fixed is 16.16 fixed point: 1.5 becomes 1.5 * 65536 = 98304.
  const ATSUFontVariationValue fixed = Double2Fixed(value);
  style->Lasterror = ATSUSetVariations(StyleHandle(style), 1, &tag, &fixed);
}

// An axis the style leaves unset reads as the font's default for it, with
// kATSUNotSetErr in Lasterror; 0 when the font has no such axis.
double Variation(REALobject instance, REALstring axis) {
  StyleBlock* style = BeginCall(StyleData(instance));
  // Stays 0 if the call fails without writing.
  ATSUFontVariationValue value = 0;
  style->Lasterror = ATSUGetFontVariationValue(StyleHandle(style), TagFromString(axis), &value);
  return Fixed2Double(value);
}

void ClearVariation(REALobject instance, REALstring axis) {
  StyleBlock* style = BeginCall(StyleData(instance));
  const ATSUFontVariationAxis tag = TagFromString(axis);
  style->Lasterror = ATSUClearFontVariations(StyleHandle(style), 1, &tag);
}

void ClearVariations(REALobject instance) {
  StyleBlock* style = BeginCall(StyleData(instance));
  style->Lasterror = ATSUClearFontVariations(StyleHandle(style), kATSUClearAll, nullptr);
}

void SetFeature(REALobject instance, int32_t featureType, int32_t selector) {
  StyleBlock* style = BeginCall(StyleData(instance));
  // Both ATSUI types are 16 bits wide, so higher bits are dropped: 65539 becomes 3. HasFeature and
  // ClearFeature cast the same way and so meet the same pair.
  const ATSUFontFeatureType type = static_cast<ATSUFontFeatureType>(featureType);
  const ATSUFontFeatureSelector chosen = static_cast<ATSUFontFeatureSelector>(selector);
  style->Lasterror = ATSUSetFontFeatures(StyleHandle(style), 1, &type, &chosen);
}

uint8_t HasFeature(REALobject instance, int32_t featureType, int32_t selector) {
  StyleBlock* style = BeginCall(StyleData(instance));
  ItemCount count = 0;
  // Without arrays the call only reports how many features there are, which sizes the vectors for
  // the second call.
  style->Lasterror = ATSUGetAllFontFeatures(StyleHandle(style), 0, nullptr, nullptr, &count);
  // A failed call and an empty list both answer 0; Lasterror tells them apart.
  if (style->Lasterror != noErr || count == 0) return 0;
  std::vector<ATSUFontFeatureType> types(count);
  std::vector<ATSUFontFeatureSelector> selectors(count);
  style->Lasterror =
      ATSUGetAllFontFeatures(StyleHandle(style), count, types.data(), selectors.data(), &count);
  if (style->Lasterror != noErr) return 0;
  // The second call rewrites count, so the vector size bounds the loop too: with room for 3, a
  // count of 5 still reads 3.
  for (ItemCount index = 0; index < count && index < types.size(); ++index) {
    // A type and its selector share an index. With types {1, 3} and selectors {2, 0}, asking for 1
    // and 0 finds nothing.
    if (types[index] == static_cast<ATSUFontFeatureType>(featureType) &&
        selectors[index] == static_cast<ATSUFontFeatureSelector>(selector)) {
      return 1;
    }
  }
  return 0;
}

void ClearFeature(REALobject instance, int32_t featureType, int32_t selector) {
  StyleBlock* style = BeginCall(StyleData(instance));
  const ATSUFontFeatureType type = static_cast<ATSUFontFeatureType>(featureType);
  const ATSUFontFeatureSelector chosen = static_cast<ATSUFontFeatureSelector>(selector);
  style->Lasterror = ATSUClearFontFeatures(StyleHandle(style), 1, &type, &chosen);
}

void ClearFeatures(REALobject instance) {
  StyleBlock* style = BeginCall(StyleData(instance));
  style->Lasterror = ATSUClearFontFeatures(StyleHandle(style), kATSUClearAll, nullptr, nullptr);
}

}  // namespace style_members
