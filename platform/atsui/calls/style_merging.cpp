// One style's attributes into another, and comparing two styles.
#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeStyles.h>
#include <PlatformTestControls.h>

#include "atsui/status.h"
#include "atsui/styles/style_store.h"

using namespace platform::atsui;

namespace {

using Merge = void (*)(const AttributeMap& source, AttributeMap& destination);

// Destination attributes missing from the source are lost: size 12 copied over size 10 and bold
// leaves just size 12.
void replaceAll(const AttributeMap& source, AttributeMap& destination) {
  destination = source;
}

// The source wins where both have a tag, and the destination keeps the rest: size 12 over size 10
// and bold gives size 12 and bold.
void overwrite(const AttributeMap& source, AttributeMap& destination) {
  for (const auto& [tag, bytes] : source) destination[tag] = bytes;
}

void underwrite(const AttributeMap& source, AttributeMap& destination) {
  // emplace does nothing for a tag already present, so the destination wins: size 12 under size 10
  // and bold changes nothing, while a tag it lacks is added.
  for (const auto& [tag, bytes] : source) destination.emplace(tag, bytes);
}

// Shared path of the three merging calls, which differ only in how. The operation name is passed
// along so that a status can be forced for each call by itself. Only attributes are merged; the
// destination's features and variations stay.
OSStatus merge(const char* operation, ATSUStyle source, ATSUStyle destination, Merge how) {
  if (OSStatus forced = PlatformForcedStatus(operation)) return forced;
  return changingStyleFrom(source, destination,
                           [&](const StyleState& from, StyleState& to) -> OSStatus {
                             // A style merged into itself is left alone, which also keeps the how
                             // functions from walking a map they are writing to.
                             if (&from == &to) return noErr;
                             how(from.attributes, to.attributes);
                             return noErr;
                           });
}

// What one style has that the other does not, over one kind of setting.
struct Difference {
  // The flags only ever go from false to true, so one Difference can gather several comparisons.
  bool firstHasMore = false;
  bool secondHasMore = false;
  bool unequal = false;  // the same key with other values
};

// Walks two sorted containers side by side; counts(element) leaves out what
// comparisons ignore, keyOf and valueOf tell entries apart.
template <typename Sorted, typename Counts, typename KeyOf, typename ValueOf>
void compareSorted(const Sorted& first, const Sorted& second, Counts counts, KeyOf keyOf,
                   ValueOf valueOf, Difference* difference) {
  // Both containers have to be in ascending order of keyOf, since a smaller key on one side is
  // taken as proof that the other side lacks it.
  auto a = first.begin(), b = second.begin();
  auto skip = [&](auto& at, const Sorted& in) {
    while (at != in.end() && !counts(*at)) ++at;
  };
  // Skipping before the first test and after every step means each iterator is at its end or on an
  // element that counts when the body runs.
  for (skip(a, first), skip(b, second); a != first.end() || b != second.end();
       skip(a, first), skip(b, second)) {
    // The end tests come before the keys are read, so an iterator at its end is not dereferenced.
    // Once one side runs out, whatever remains on the other counts as extra.
    if (b == second.end() || (a != first.end() && keyOf(*a) < keyOf(*b))) {
      difference->firstHasMore = true;
      ++a;
    } else if (a == first.end() || keyOf(*b) < keyOf(*a)) {
      difference->secondHasMore = true;
      ++b;
    } else {
      // Equal keys: both sides advance together, whether or not the values agree.
      if (valueOf(*a) != valueOf(*b)) difference->unequal = true;
      ++a;
      ++b;
    }
  }
}

// Attributes (application tags left out), features and variations together.
ATSUStyleComparison compare(const StyleState& first, const StyleState& second) {
  Difference difference;
  const auto firstOf = [](const auto& entry) { return entry.first; };
  const auto secondOf = [](const auto& entry) { return entry.second; };
  const auto everything = [](const auto&) { return true; };
  // A feature is its own key and value, so two selectors of one type are separate entries: (1,0)
  // against (1,1) sets both "has more" flags and not unequal.
  const auto itself = [](const FontFeature& feature) { return feature; };
  // Two styles that differ only in application tags compare as equal here.
  compareSorted(
      first.attributes, second.attributes,
      [](const auto& attribute) { return !isApplicationTag(attribute.first); }, firstOf, secondOf,
      &difference);
  compareSorted(first.features, second.features, everything, itself, itself, &difference);
  compareSorted(first.variations, second.variations, everything, firstOf, secondOf, &difference);
  // Extras on both sides mean neither style contains the other, so that is unequal even when all
  // shared values agree. Past this point at most one flag is set.
  if (difference.unequal || (difference.firstHasMore && difference.secondHasMore)) {
    return kATSUStyleUnequal;
  }
  // Contains means that the first has everything the second has, with the same values, and
  // something more.
  if (difference.firstHasMore) return kATSUStyleContains;
  if (difference.secondHasMore) return kATSUStyleContainedBy;
  return kATSUStyleEquals;
}

}  // namespace

extern "C" {

// Makes the destination's attributes the same as the source's, removing what the source does not
// set.
OSStatus ATSUCopyAttributes(ATSUStyle iSourceStyle, ATSUStyle iDestinationStyle) {
  return merge("ATSUCopyAttributes", iSourceStyle, iDestinationStyle, replaceAll);
}

// For laying changes over a style: unset attributes in the source do not disturb the destination.
OSStatus ATSUOverwriteAttributes(ATSUStyle iSourceStyle, ATSUStyle iDestinationStyle) {
  return merge("ATSUOverwriteAttributes", iSourceStyle, iDestinationStyle, overwrite);
}

// For filling gaps: what the destination has already set is kept.
OSStatus ATSUUnderwriteAttributes(ATSUStyle iSourceStyle, ATSUStyle iDestinationStyle) {
  return merge("ATSUUnderwriteAttributes", iSourceStyle, iDestinationStyle, underwrite);
}

// The answer depends on the order of the arguments: swapping the styles turns contains into
// contained by.
OSStatus ATSUCompareStyles(ATSUStyle iFirstStyle, ATSUStyle iSecondStyle,
                           ATSUStyleComparison* oComparison) {
  if (OSStatus forced = PlatformForcedStatus("ATSUCompareStyles")) return forced;
  if (oComparison == nullptr) return paramErr;
  return readingStyles(iFirstStyle, iSecondStyle,
                       [&](const StyleState& first, const StyleState& second) {
                         *oComparison = compare(first, second);
                         return noErr;
                       });
}

}  // extern "C"
