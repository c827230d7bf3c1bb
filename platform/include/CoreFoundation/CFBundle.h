// Bundles: directories that hold a loadable executable, and the functions
// that it exports.
//
// Two shapes are bundles here: a directory with Contents/Info.plist, whose
// CFBundleExecutable names Contents/MacOS/<name>, and a framework directory
// "X.framework" whose executable is "X.framework/X".
#pragma once

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

CF_EXTERN_C_BEGIN

typedef struct __CFBundle* CFBundleRef;

CFTypeID CFBundleGetTypeID(void);

// The bundle at the URL, or NULL when it is not a bundle. A bundle that is
// still alive for the same directory is returned again, retained.
CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);

// The executable's URL (the caller releases it), or NULL when it names none.
CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle);

// Loads the executable; true when it is loaded (also when it already was).
Boolean CFBundleLoadExecutable(CFBundleRef bundle);
Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle);

// Gives up this bundle's load of the executable. The code stays mapped as
// long as anything else in the process has loaded it.
void CFBundleUnloadExecutable(CFBundleRef bundle);

// The address of an exported function, loading the executable first when
// needed; NULL when it is not found.
void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);

CF_EXTERN_C_END
