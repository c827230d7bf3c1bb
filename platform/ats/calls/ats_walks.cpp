// Calling a function for every font or family: over a snapshot, without the
// catalogue's lock, stopping at the first status other than noErr, which is
// then returned.
#include <ApplicationServices/ATSFont.h>
#include <PlatformTestControls.h>

#include "ats/callback_address.h"
#include "ats/iteration_scope.h"

namespace {

using platform::ats::IterationKind;

template <class Applier>
OSStatus walk(IterationKind kind, Applier applier, void* refCon) {
  if (!platform::ats::isCallable(applier)) return paramErr;
  platform::ats::Selection everything;
  platform::ats::parseSelection(kind, kATSFontContextUnspecified, nullptr, refCon,
                                kATSOptionFlagsDefault, &everything);
  for (uint32_t ref : platform::ats::takeSnapshot(kind, everything).refs) {
    if (OSStatus status = applier(ref, refCon)) return status;
  }
  return noErr;
}

}  // namespace

extern "C" {

OSStatus ATSFontApplyFunction(ATSFontApplierFunction iFunction, void* iRefCon) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontApplyFunction")) return forced;
  return walk(IterationKind::Fonts, iFunction, iRefCon);
}

OSStatus ATSFontFamilyApplyFunction(ATSFontFamilyApplierFunction iFunction, void* iRefCon) {
  if (OSStatus forced = PlatformForcedStatus("ATSFontFamilyApplyFunction")) return forced;
  return walk(IterationKind::Families, iFunction, iRefCon);
}

}  // extern "C"
