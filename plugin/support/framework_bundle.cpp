// The system framework bundle, and the two Font Manager functions that are
// looked up in it at run time rather than linked.
#include "support/runtime_services.h"

namespace {

constexpr SInt16 kOnAppropriateDiskDomain = -32767;

// Shared by both lookups and kept once loaded. Nothing here releases it, so function addresses
// taken from it stay usable.
CFBundleRef ApplicationServicesFramework = nullptr;

using FontFromFamilyInstance = OSStatus (*)(FMFontFamily, FMFontStyle, FMFont*, FMFontStyle*);
using ATSFontRefFromFont = ATSFontRef (*)(FMFont);

FontFromFamilyInstance _FMGetFontFromFontFamilyInstance = nullptr;
ATSFontRefFromFont _FMGetATSFontRefFromFont = nullptr;

// Finds a function of the framework, loading the framework first if need be.
// A failure is not remembered: the next call tries again.
template <typename Function>
Function LateBound(Function& address, CFStringRef name) {
  // The reference is to the caller's file-level pointer, so the first success is stored there and
  // later calls skip the bundle altogether.
  if (address != nullptr) return address;
  if (ApplicationServicesFramework == nullptr) {
    ApplicationServicesFramework = LoadFrameworkBundle(CFSTR("ApplicationServices.framework"));
  }
  if (ApplicationServicesFramework != nullptr) {
    address = reinterpret_cast<Function>(
        CFBundleGetFunctionPointerForName(ApplicationServicesFramework, name));
  }
  return address;
}

}  // namespace

// Goes from folder to folder URL to bundle URL to bundle. Both URLs come from Create functions and
// are owned here, so each is released on the way out; only the bundle passes to the caller.
CFBundleRef LoadFrameworkBundle(SInt16 domain, CFStringRef name) {
  FSRef folder;
  if (FSFindFolder(domain, kFrameworksFolderType, kCreateFolder, &folder) != noErr) return nullptr;
  CFURLRef folderURL = CFURLCreateFromFSRef(kCFAllocatorSystemDefault, &folder);
  if (folderURL == nullptr) return nullptr;
  CFBundleRef bundle = nullptr;
  CFURLRef bundleURL =
      CFURLCreateCopyAppendingPathComponent(kCFAllocatorSystemDefault, folderURL, name, false);
  if (bundleURL != nullptr) {
    bundle = CFBundleCreate(kCFAllocatorSystemDefault, bundleURL);
    // A bundle whose code cannot be loaded is released and reported as null, so a caller sees the
    // same result as for a bundle that was not found.
    if (bundle != nullptr && !CFBundleLoadExecutable(bundle)) {
      CFRelease(bundle);
      bundle = nullptr;
    }
    CFRelease(bundleURL);
  }
  CFRelease(folderURL);
  return bundle;
}

CFBundleRef LoadFrameworkBundle(CFStringRef name) {
  return LoadFrameworkBundle(kOnAppropriateDiskDomain, name);
}

extern "C" OSStatus FMGetFontFromFontFamilyInstance(FMFontFamily family, FMFontStyle style,
                                                    FMFont* font, FMFontStyle* intrinsicStyle) {
  auto function =
      LateBound(_FMGetFontFromFontFamilyInstance, CFSTR("FMGetFontFromFontFamilyInstance"));
  // When the lookup fails, neither font nor intrinsicStyle is written, so the status has to be
  // checked before either is read.
  return function != nullptr ? function(family, style, font, intrinsicStyle) : -1;
}

extern "C" ATSFontRef FMGetATSFontRefFromFont(FMFont font) {
  auto function = LateBound(_FMGetATSFontRefFromFont, CFSTR("FMGetATSFontRefFromFont"));
  return function != nullptr ? function(font) : 0;
}
