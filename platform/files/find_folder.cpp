// FSFindFolder: a standard folder, created on request.
#include <sys/stat.h>

#include <cerrno>

#include <CoreServices/Folders.h>
#include <PlatformTestControls.h>

#include "files/folder_locations.h"
#include "files/fsref_table.h"
#include "files/path_names.h"

using namespace platform::files;

namespace {

// Makes the directory and any missing parents.
OSErr makeDirectories(const std::string& path, mode_t mode) {
  // stat follows links, so a link to a directory is accepted as one. The recursion climbs until it
  // meets something that exists, then creates the levels on the way back down.
  struct stat info;
  if (stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? noErr : dupFNErr;
  if (path != "/") {
    if (OSErr status = makeDirectories(splitPath(path).parent, mode); status != noErr) {
      return status;
    }
  }
  // EEXIST is no failure here: another process may have made the directory since the stat above.
  if (mkdir(path.c_str(), mode) != 0 && errno != EEXIST) return statusForErrno(errno);
  return noErr;
}

}  // namespace

extern "C" OSErr FSFindFolder(FSVolumeRefNum vRefNum, OSType folderType, Boolean createFolder,
                              FSRef* foundRef) {
  if (OSStatus forced = PlatformForcedStatus("FSFindFolder")) return static_cast<OSErr>(forced);
  if (foundRef == nullptr) return paramErr;
  OSErr failure = noErr;
  const std::optional<FolderLocation> folder = folderLocation(vRefNum, folderType, &failure);
  if (!folder) return failure;
  struct stat info;
  if (stat(folder->path.c_str(), &info) != 0) {
    if (!createFolder) return fnfErr;
    // The mode applies to every missing parent as well, so a user's folder gets parents that are
    // also 0700. The process umask can still remove bits.
    const OSErr made = makeDirectories(folder->path, folder->privateToUser ? 0700 : 0755);
    if (made != noErr) return made;
  } else if (!S_ISDIR(info.st_mode)) {
    return fnfErr;
  }
  // References are kept by canonical path, so links in the folder's path are resolved first. That
  // way the same folder reached by another route gives the same FSRef.
  const std::optional<std::string> canonical = canonicalPath(folder->path, &failure);
  if (!canonical) return failure;
  makeFSRef(*canonical, foundRef);
  return noErr;
}
