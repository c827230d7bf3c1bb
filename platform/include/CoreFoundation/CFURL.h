// File URLs over the paths of the file system.
#pragma once

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFString.h>

CF_EXTERN_C_BEGIN

typedef const struct __CFURL* CFURLRef;

typedef CFIndex CFURLPathStyle;
enum { kCFURLPOSIXPathStyle = 0, kCFURLHFSPathStyle = 1, kCFURLWindowsPathStyle = 2 };

struct FSRef;

CFTypeID CFURLGetTypeID(void);

// From a path of bufLen bytes (UTF-8, as the file system takes them). A
// relative path is taken against the current directory.
CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef allocator, const UInt8* buffer,
                                                 CFIndex bufLen, Boolean isDirectory);

// From a path string; only kCFURLPOSIXPathStyle is supported (else NULL).
CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef filePath,
                                       CFURLPathStyle pathStyle, Boolean isDirectory);

// The URL of an existing item; NULL when the reference is not valid.
CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocator, const struct FSRef* fsRef);

// True when the URL names an existing item, whose reference is written.
Boolean CFURLGetFSRef(CFURLRef url, struct FSRef* fsRef);

// url with one more component; the component is taken as it is (no escaping).
CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef allocator, CFURLRef url,
                                               CFStringRef pathComponent, Boolean isDirectory);

// The zero-terminated path; false when it does not fit in maxBufLen bytes.
// URLs are always absolute here, so resolveAgainstBase changes nothing.
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                         CFIndex maxBufLen);

// The path as a string the caller releases (POSIX style only, else NULL).
CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle);

// Whether the URL was made for a directory (its path ends in a slash).
Boolean CFURLHasDirectoryPath(CFURLRef anURL);

CF_EXTERN_C_END
