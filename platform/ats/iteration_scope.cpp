/*
 * Turns a caller's context, option flags and optional filter into a Selection, then runs the
 * shared catalogue through it to collect the matching references. parseSelection comes first and
 * refuses bad arguments; takeSnapshot checks nothing itself and relies on a Selection parsed with
 * noErr for the same kind. Origins, generation, family and path are tested while the catalogue is
 * walked, whereas a caller's applier function runs afterwards over the finished snapshot.
 */
#include "ats/iteration_scope.h"

#include <ApplicationServices/ATSErrors.h>

#include "ats/callback_address.h"
#include "ats/catalogue_instance.h"

namespace platform::ats {
namespace {

constexpr size_t kSystem = static_cast<size_t>(Origin::System);
constexpr size_t kGlobal = static_cast<size_t>(Origin::Global);
constexpr size_t kLocal = static_cast<size_t>(Origin::Local);

// The local context is the process's own view: every font by default, only
// its own activations when restricted. The global context is the fonts of
// all processes: the system's and global activations by default, every font
// when unrestricted. An unspecified context is the local one.
OSStatus parseScope(ATSFontContext context, ATSOptionFlags options, Selection* selection) {
  const ATSOptionFlags scope = options & kATSOptionFlagsIterationScopeMask;
  // Contexts are numbered from unspecified through global to local, so one comparison rejects the
  // rest.
  if (context > kATSFontContextLocal) return paramErr;
  if (scope != kATSOptionFlagsDefaultScope && scope != kATSOptionFlagsUnRestrictedScope &&
      scope != kATSOptionFlagsRestrictedScope) {
    return paramErr;
  }
  auto& origins = selection->origins;
  // Start from every origin and take away: the global context with default scope keeps System and
  // Global, the local one with restricted scope keeps only Local.
  origins.fill(true);
  if (context == kATSFontContextGlobal && scope != kATSOptionFlagsUnRestrictedScope) {
    origins[kLocal] = false;
  } else if (context != kATSFontContextGlobal && scope == kATSOptionFlagsRestrictedScope) {
    origins[kSystem] = origins[kGlobal] = false;
  }
  return noErr;
}

// Some cases store their value before checking it, so the Selection is meaningful only after
// noErr.
OSStatus parseFilter(IterationKind kind, const ATSFontFilter& filter, Selection* selection) {
  if (filter.version != kATSFontFilterCurrentVersion) return paramErr;
  const bool fonts = kind == IterationKind::Fonts;
  selection->selector = filter.filterSelector;
  switch (filter.filterSelector) {
    case kATSFontFilterSelectorUnspecified:
      return noErr;
    case kATSFontFilterSelectorGeneration:
      selection->generation = filter.filter.generationFilter;
      return noErr;
    case kATSFontFilterSelectorFontFamily: {
      if (!fonts) return paramErr;
      selection->family = filter.filter.fontFamilyFilter;
      // Only the result matters here: the empty callback makes the lookup a test that the family
      // exists.
      if (!sharedCatalogue().withFamily(selection->family, [](const Family&) {})) {
        return kATSInvalidFontFamilyAccess;
      }
      return noErr;
    }
    case kATSFontFilterSelectorFontFamilyApplierFunction:
      selection->familyApplier = filter.filter.fontFamilyApplierFunctionFilter;
      if (fonts || !isCallable(selection->familyApplier)) return paramErr;
      return noErr;
    case kATSFontFilterSelectorFontApplierFunction:
      selection->fontApplier = filter.filter.fontApplierFunctionFilter;
      if (!fonts || !isCallable(selection->fontApplier)) return paramErr;
      return noErr;
    case kATSFileReferenceFilterSelector: {
      if (!fonts || filter.filter.fontFileRefFilter == nullptr) return paramErr;
      char path[4096];
      const OSStatus status = FSRefMakePath(filter.filter.fontFileRefFilter,
                                            reinterpret_cast<UInt8*>(path), sizeof path);
      if (status == noErr) selection->path = path;
      return status;
    }
    default:
      return paramErr;
  }
}

bool inScope(const Selection& selection, const Font& font) {
  if (!selection.origins[static_cast<size_t>(font.origin)]) return false;
  switch (selection.selector) {
    case kATSFontFilterSelectorGeneration:
      // The bound is inclusive: a filter of 7 keeps fonts of generation 7 and 8 and drops 6.
      return font.generation >= selection.generation;
    case kATSFontFilterSelectorFontFamily:
      return font.family == selection.family;
    case kATSFileReferenceFilterSelector:
      return !font.source.fromMemory() && font.source.path == selection.path;
    // Applier selectors land here too; takeSnapshot consults the applier later.
    default:
      return true;
  }
}

// One font of a permitted origin makes the family visible, so a family with two local fonts and no
// others is hidden from the default global scope. The font-only selectors need no test, as
// parseFilter refuses them for families.
bool inScope(const Selection& selection, const Family& family) {
  bool visible = false;
  for (size_t origin = 0; origin < kOriginCount; ++origin) {
    visible = visible || (selection.origins[origin] && family.fontsByOrigin[origin] > 0);
  }
  return visible && (selection.selector != kATSFontFilterSelectorGeneration ||
                     family.generation >= selection.generation);
}

// An applier's error drops that one reference and the walk goes on in the same order. The
// snapshot's generation is left alone, so it still dates from the catalogue walk and not from the
// end of the applier calls.
template <class Applier>
void keepApproved(Snapshot& snapshot, Applier applier, void* refCon) {
  std::vector<uint32_t> approved;
  for (uint32_t ref : snapshot.refs) {
    if (applier(ref, refCon) == noErr) approved.push_back(ref);
  }
  snapshot.refs = std::move(approved);
}

}  // namespace

OSStatus parseSelection(IterationKind kind, ATSFontContext context, const ATSFontFilter* filter,
                        void* refCon, ATSOptionFlags options, Selection* selection) {
  *selection = Selection{};
  selection->refCon = refCon;
  if (OSStatus status = parseScope(context, options, selection)) return status;
  // Without a filter the selector stays unspecified, which lets everything in scope through.
  return filter != nullptr ? parseFilter(kind, *filter, selection) : noErr;
}

Snapshot takeSnapshot(IterationKind kind, const Selection& selection) {
  Catalogue& catalogue = sharedCatalogue();
  if (kind == IterationKind::Families) {
    Snapshot snapshot =
        catalogue.families([&](const Family& family) { return inScope(selection, family); });
    if (selection.familyApplier) keepApproved(snapshot, selection.familyApplier, selection.refCon);
    return snapshot;
  }
  Snapshot snapshot = catalogue.fonts([&](const Font& font) { return inScope(selection, font); });
  if (selection.fontApplier) keepApproved(snapshot, selection.fontApplier, selection.refCon);
  return snapshot;
}

}  // namespace platform::ats
