// File URLs made from paths and strings, and the paths they hold.
#include <cstring>

#include <CoreFoundation/CFURL.h>
#include <PlatformTestControls.h>

#include "cf/cf_string.h"
#include "cf/cf_url.h"

using platform::cf::findAs;
using platform::cf::URL;

extern "C" {

CFTypeID CFURLGetTypeID(void) {
  return URL::kTypeID;
}

// Exactly bufLen bytes are taken, so the buffer needs no terminator, and a zero byte inside the
// count would become part of the path.
CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer,
                                                 CFIndex bufLen, Boolean isDirectory) {
  if (PlatformForcedStatus("CFURLCreateFromFileSystemRepresentation") != noErr) return nullptr;
  if (buffer == nullptr || bufLen <= 0) return nullptr;
  return platform::cf::createURL(
      std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(bufLen)), isDirectory);
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath,
                                       CFURLPathStyle pathStyle, Boolean isDirectory) {
  if (PlatformForcedStatus("CFURLCreateWithFileSystemPath") != noErr) return nullptr;
  if (pathStyle != kCFURLPOSIXPathStyle) return nullptr;
  std::optional<std::string> path = platform::cf::utf8(filePath);
  return path ? platform::cf::createURL(std::move(*path), isDirectory) : nullptr;
}

CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef, CFURLRef url,
                                               CFStringRef pathComponent, Boolean isDirectory) {
  if (PlatformForcedStatus("CFURLCreateCopyAppendingPathComponent") != noErr) return nullptr;
  const URL* base = findAs<URL>(url);
  std::optional<std::string> component = platform::cf::utf8(pathComponent);
  // An empty component is refused, since joining it would only add a slash to the end of the base
  // path.
  if (base == nullptr || !component || component->empty()) return nullptr;
  const std::string& path = base->path();
  // The root already ends in a slash: "/" and "tmp" give "/tmp", while "/usr" and "lib" give
  // "/usr/lib". Without the test the first would be "//tmp".
  return platform::cf::createURL(path + (path == "/" ? "" : "/") + *component, isDirectory);
}

// The unnamed Boolean has no effect: the stored path is copied as it stands.
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* buffer, CFIndex maxBufLen) {
  const URL* found = findAs<URL>(url);
  // A negative size has to be refused here, because the cast to size_t below would turn it into a
  // huge one.
  if (found == nullptr || buffer == nullptr || maxBufLen <= 0) return false;
  const std::string& path = found->path();
  // The terminator counts too: "/tmp" needs a maxBufLen of 5, and with 4 the call returns false
  // without writing a truncated path.
  if (path.size() + 1 > static_cast<size_t>(maxBufLen)) return false;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return true;
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle) {
  const URL* found = findAs<URL>(anURL);
  if (found == nullptr || pathStyle != kCFURLPOSIXPathStyle) return nullptr;
  return platform::cf::createString(found->path(), kCFStringEncodingUTF8);
}

Boolean CFURLHasDirectoryPath(CFURLRef anURL) {
  const URL* found = findAs<URL>(anURL);
  // False also stands for a reference that is not a URL, so it does not by itself mean a URL of a
  // plain file.
  return found != nullptr && found->isDirectory();
}

}  // extern "C"
