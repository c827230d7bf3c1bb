// What an iterator or a walk covers: the context and scope options choose
// whose containers count, the filter narrows that down. Taken as a snapshot
// of the catalogue, in catalogue order.
#pragma once

#include <array>
#include <string>

#include <ApplicationServices/ATSFont.h>

#include "ats/catalogue.h"

namespace platform::ats {

enum class IterationKind { Fonts, Families };

struct Selection {
  std::array<bool, kOriginCount> origins{};
  ATSFontFilterSelector selector = kATSFontFilterSelectorUnspecified;
  ATSGeneration generation = 0;
  ATSFontFamilyRef family = 0;
  std::string path;
  ATSFontApplierFunction fontApplier = nullptr;
  ATSFontFamilyApplierFunction familyApplier = nullptr;
  void* refCon = nullptr;
};

// paramErr for a context, scope, filter version or selector that does not
// apply; kATSInvalidFontFamilyAccess for a family filter on no family.
OSStatus parseSelection(IterationKind kind, ATSFontContext context, const ATSFontFilter* filter,
                        void* refCon, ATSOptionFlags options, Selection* selection);

// Applier filters are called after the catalogue's lock is released.
Snapshot takeSnapshot(IterationKind kind, const Selection& selection);

}  // namespace platform::ats
