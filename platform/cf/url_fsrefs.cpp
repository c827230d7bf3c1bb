// File URLs of File Manager references, both ways.
#include <sys/stat.h>

#include <CoreFoundation/CFURL.h>
#include <CoreServices/Files.h>
#include <PlatformTestControls.h>

#include "cf/cf_url.h"
#include "files/fsref_table.h"
#include "files/path_names.h"

extern "C" {

// The directory flag comes from a stat made during the call, so a reference whose path can no
// longer be examined gives null.
CFURLRef CFURLCreateFromFSRef(CFAllocatorRef, const FSRef* fsRef) {
  if (PlatformForcedStatus("CFURLCreateFromFSRef") != noErr) return nullptr;
  std::string path;
  if (fsRef == nullptr || platform::files::pathOfFSRef(fsRef, &path) != noErr) return nullptr;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return nullptr;
  return platform::cf::createURL(path, S_ISDIR(info.st_mode));
}

Boolean CFURLGetFSRef(CFURLRef url, FSRef* fsRef) {
  const auto* found = platform::cf::findAs<platform::cf::URL>(url);
  if (found == nullptr || fsRef == nullptr) return false;
  OSErr failure = noErr;
  // The reference is made from the canonical path, not from the URL's own spelling. fsRef is
  // written only once that path is known, so a failure leaves it as it was, and the reason in
  // failure is dropped because a Boolean cannot carry it.
  const std::optional<std::string> canonical =
      platform::files::canonicalPath(found->path(), &failure);
  if (!canonical) return false;
  platform::files::makeFSRef(*canonical, fsRef);
  return true;
}

}  // extern "C"
