// Paths to FSRefs and back.
#include <sys/stat.h>

#include <CoreServices/Files.h>
#include <PlatformTestControls.h>

#include "files/fsref_table.h"
#include "files/path_names.h"

using namespace platform::files;

extern "C" {

// The item must exist. Links are resolved before the reference is made, so different routes to one
// item give the same FSRef. *isDirectory is written only on success.
OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory) {
  if (OSStatus forced = PlatformForcedStatus("FSPathMakeRef")) return forced;
  if (path == nullptr || ref == nullptr) return paramErr;
  OSErr failure = noErr;
  const std::optional<std::string> canonical =
      canonicalPath(reinterpret_cast<const char*>(path), &failure);
  if (!canonical) return failure;
  struct stat info;
  if (stat(canonical->c_str(), &info) != 0) return fnfErr;
  if (isDirectory != nullptr) *isDirectory = S_ISDIR(info.st_mode);
  makeFSRef(*canonical, ref);
  return noErr;
}

OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize) {
  if (OSStatus forced = PlatformForcedStatus("FSRefMakePath")) return forced;
  if (ref == nullptr || path == nullptr) return paramErr;
  std::string itemPath;
  if (OSErr status = pathOfFSRef(ref, &itemPath); status != noErr) return status;
  struct stat info;
  // The table remembers paths of items that have been deleted or moved, so existence is checked on
  // each call.
  if (stat(itemPath.c_str(), &info) != 0) return fnfErr;
  // The terminating zero must fit too: "/tmp" needs a maxPathSize of at least 5. A smaller buffer
  // is left untouched.
  return copyPath(itemPath, path, maxPathSize) ? noErr : paramErr;
}

}  // extern "C"
