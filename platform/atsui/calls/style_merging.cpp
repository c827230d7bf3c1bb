// One style's attributes into another, and comparing two styles.
#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeStyles.h>
#include <PlatformTestControls.h>

#include "atsui/status.h"
#include "atsui/styles/style_store.h"

using namespace platform::atsui;

namespace {

using Merge = void (*)(const AttributeMap& source, AttributeMap& destination);

// Merges the attributes of one ATSUI style into another, or tells how two styles' attributes
// relate. The three merging entry points share merge and differ in the function they hand it,
// which settles what happens to tags the two styles share and to tags the destination alone has.
// Merging and comparing both reach the two attribute maps through changingStyles, whose status
// becomes the call's result.
void replaceAll(const AttributeMap& source, AttributeMap& destination) {
  destination = source;
}

void overwrite(const AttributeMap& source, AttributeMap& destination) {
  for (const auto& [tag, bytes] : source) destination[tag] = bytes;
}

void underwrite(const AttributeMap& source, AttributeMap& destination) {
  // emplace does nothing when the tag is already there, so the destination's own value wins.
  for (const auto& [tag, bytes] : source) destination.emplace(tag, bytes);
}

OSStatus merge(const char* operation, ATSUStyle source, ATSUStyle destination, Merge how) {
  if (OSStatus forced = PlatformForcedStatus(operation)) return forced;
  return changingStyles(source, destination, [&](StyleState& from, StyleState& to) -> OSStatus {
    // A style merged into itself is left alone and keeps its revision.
    if (&from == &to) return noErr;
    how(from.attributes, to.attributes);
    // The revision goes up even when no value changed, as when underwriting finds each tag already
    // present.
    ++to.revision;
    return noErr;
  });
}

// Application tags sort after every published one, and comparisons leave
// them out.
bool isPublished(AttributeMap::const_iterator at, const AttributeMap& attributes) {
  return at != attributes.end() && !isApplicationTag(at->first);
}

ATSUStyleComparison compare(const AttributeMap& first, const AttributeMap& second) {
  bool firstHasMore = false, secondHasMore = false;
  auto a = first.begin(), b = second.begin();
  while (isPublished(a, first) || isPublished(b, second)) {
    // Both maps are walked in tag order, so the smaller tag is missing from the other map. With
    // tags {1, 2} against {2}, 1 marks the first as having more, 2 matches, and the result is
    // kATSUStyleContains. The isPublished tests come first because an iterator at the end must not
    // be dereferenced.
    if (!isPublished(b, second) || (isPublished(a, first) && a->first < b->first)) {
      firstHasMore = true;
      ++a;
    } else if (!isPublished(a, first) || b->first < a->first) {
      secondHasMore = true;
      ++b;
    } else {
      // One shared tag with different bytes settles the answer, whatever extra tags either side
      // has.
      if (a->second != b->second) return kATSUStyleUnequal;
      ++a;
      ++b;
    }
  }
  if (firstHasMore && secondHasMore) return kATSUStyleUnequal;
  if (firstHasMore) return kATSUStyleContains;
  if (secondHasMore) return kATSUStyleContainedBy;
  return kATSUStyleEquals;
}

}  // namespace

extern "C" {

OSStatus ATSUCopyAttributes(ATSUStyle iSourceStyle, ATSUStyle iDestinationStyle) {
  return merge("ATSUCopyAttributes", iSourceStyle, iDestinationStyle, replaceAll);
}

OSStatus ATSUOverwriteAttributes(ATSUStyle iSourceStyle, ATSUStyle iDestinationStyle) {
  return merge("ATSUOverwriteAttributes", iSourceStyle, iDestinationStyle, overwrite);
}

OSStatus ATSUUnderwriteAttributes(ATSUStyle iSourceStyle, ATSUStyle iDestinationStyle) {
  return merge("ATSUUnderwriteAttributes", iSourceStyle, iDestinationStyle, underwrite);
}

OSStatus ATSUCompareStyles(ATSUStyle iFirstStyle, ATSUStyle iSecondStyle,
                           ATSUStyleComparison* oComparison) {
  if (OSStatus forced = PlatformForcedStatus("ATSUCompareStyles")) return forced;
  if (oComparison == nullptr) return paramErr;
  return changingStyles(iFirstStyle, iSecondStyle, [&](StyleState& first, StyleState& second) {
    *oComparison = compare(first.attributes, second.attributes);
    return noErr;
  });
}

}  // extern "C"
