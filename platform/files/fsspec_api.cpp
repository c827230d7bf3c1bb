// FSSpecs: made from directory numbers and names, from FSRefs and from paths,
// and turned back into FSRefs and paths.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include <CoreFoundation/CFString.h>
#include <CoreServices/Files.h>
#include <PlatformTestControls.h>
#include <TextEncodingConversion.h>

#include "files/directory_ids.h"
#include "files/file_specs.h"
#include "files/fsref_table.h"
#include "files/fsspec_names.h"
#include "files/path_names.h"

using namespace platform::files;

namespace {

// lstat looks at the link itself, so a link whose target is gone still exists.
bool exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Only puts the working directory in front, and leaves links, "." and ".." as they are, so it also
// works for items that are missing. If the working directory cannot be found, the path comes back
// unchanged.
std::string absolutePath(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  // With a null buffer getcwd allocates the result, which is why free is the deleter.
  std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
  return cwd ? joinPath(cwd.get(), path) : path;
}

// The leaf in UTF-16; a leaf that is not UTF-8 is read as MacRoman.
void setUnicodeName(const std::string& leaf, HFSUniStr255* name) {
  std::optional<std::string> utf16 =
      platform::encodings::convert(leaf, kCFStringEncodingUTF8, kCFStringEncodingUnicode);
  if (!utf16) {
    utf16 = platform::encodings::convert(leaf, kCFStringEncodingMacRoman, kCFStringEncodingUnicode);
  }
  // The converted string is counted in bytes and a UTF-16 unit takes two. A name of 300 units is
  // cut to the 255 that the structure holds, and a failed conversion gives an empty name.
  const size_t units = std::min<size_t>(utf16 ? utf16->size() / 2 : 0, 255);
  std::memset(name, 0, sizeof *name);
  name->length = static_cast<UInt16>(units);
  if (units != 0) std::memcpy(name->unicode, utf16->data(), units * 2);
}

}  // namespace

extern "C" {

OSErr FSMakeFSSpec(FSVolumeRefNum vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* spec) {
  if (OSStatus forced = PlatformForcedStatus("FSMakeFSSpec")) return static_cast<OSErr>(forced);
  if (spec == nullptr) return paramErr;
  std::string directory;
  if (OSErr status = directoryPath(vRefNum, dirID, &directory); status != noErr) return status;
  // Without a name the directory itself is meant, and its spec is written in terms of its parent:
  // for /usr/lib that is the ID of /usr with the name "lib".
  if (fileName == nullptr || fileName[0] == 0) return specOfPath(directory, spec);
  std::string leaf;
  if (OSErr status = leafOfSpecName(DirectoryRef{vRefNum, dirID}, fileName, &leaf);
      status != noErr) {
    return status;
  }
  // The spec is filled in before the item is looked for, so a caller that gets fnfErr still has a
  // usable spec, for example to create the file.
  if (OSErr status = specOf(directory, leaf, spec); status != noErr) return status;
  return exists(joinPath(directory, leaf)) ? noErr : fnfErr;
}

OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef) {
  if (OSStatus forced = PlatformForcedStatus("FSpMakeFSRef")) return static_cast<OSErr>(forced);
  if (source == nullptr || newRef == nullptr) return paramErr;
  std::string path;
  if (OSErr status = pathOfSpec(*source, &path); status != noErr) return status;
  OSErr failure = noErr;
  // Fails for an item that does not exist, because an FSRef can only be made for something
  // present. For a link, the reference is to its target.
  const std::optional<std::string> canonical = canonicalPath(path, &failure);
  if (!canonical) return failure;
  makeFSRef(*canonical, newRef);
  return noErr;
}

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo*,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef) {
  if (OSStatus forced = PlatformForcedStatus("FSGetCatalogInfo")) return static_cast<OSErr>(forced);
  // Only the name, the spec and the parent can be asked for. Any bit in whichInfo is refused, and
  // the catalog info pointer is ignored.
  if (ref == nullptr || whichInfo != kFSCatInfoNone) return paramErr;
  std::string path;
  if (OSErr status = pathOfFSRef(ref, &path); status != noErr) return status;
  if (!exists(path)) return fnfErr;
  const PathParts parts = splitPath(path);
  if (fsSpec != nullptr) {
    if (OSErr status = specOfPath(path, fsSpec); status != noErr) return status;
  }
  // The root has an empty leaf, so its name has length 0.
  if (outName != nullptr) setUnicodeName(parts.leaf, outName);
  if (parentRef != nullptr) {
    // The root has no parent. An all-zero reference marks this, and pathOfFSRef rejects it because
    // the magic number is absent.
    if (path == "/") {
      std::memset(parentRef, 0, sizeof *parentRef);
    } else {
      makeFSRef(parts.parent, parentRef);
    }
  }
  return noErr;
}

OSStatus FSPathMakeFSSpec(const UInt8* path, FSSpec* spec, Boolean* isDirectory) {
  if (OSStatus forced = PlatformForcedStatus("FSPathMakeFSSpec")) return forced;
  if (path == nullptr || spec == nullptr) return paramErr;
  const std::string given = reinterpret_cast<const char*>(path);
  OSErr failure = noErr;
  // An existing item is described by its canonical path, so the spec of a link is that of its
  // target.
  if (const std::optional<std::string> canonical = canonicalPath(given, &failure)) {
    struct stat info;
    if (isDirectory != nullptr) {
      *isDirectory = stat(canonical->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    return specOfPath(*canonical, spec);
  }
  // Only a missing item goes on from here; a permission error, for instance, is returned as it is.
  // A path that runs through a plain file also arrives as fnfErr, and specOf later turns it into
  // dirNFErr.
  if (failure != fnfErr) return failure;
  // The item is missing: its parent must exist.
  std::string absolute = absolutePath(given);
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  // Trailing slashes are already gone, so "/tmp/new/" splits into "/tmp" and "new".
  const PathParts parts = splitPath(absolute);
  // These leaves cannot name a new item in the parent directory.
  if (parts.leaf.empty() || parts.leaf == "." || parts.leaf == "..") return bdNamErr;
  // Resolving the parent gives a missing item the same directory ID as its existing neighbours.
  const std::optional<std::string> parent = canonicalPath(parts.parent, &failure);
  if (!parent) return dirNFErr;
  if (OSErr status = specOf(*parent, parts.leaf, spec); status != noErr) return status;
  if (isDirectory != nullptr) *isDirectory = false;
  // As in FSMakeFSSpec, fnfErr here comes with a completed spec.
  return fnfErr;
}

// Does not ask whether the item exists, so a spec of a file yet to be created gives a path. Its
// directory must still be there.
OSStatus FSSpecMakePath(const FSSpec* spec, UInt8* path, UInt32 maxPathSize) {
  if (OSStatus forced = PlatformForcedStatus("FSSpecMakePath")) return forced;
  if (spec == nullptr || path == nullptr) return paramErr;
  std::string itemPath;
  if (OSErr status = pathOfSpec(*spec, &itemPath); status != noErr) return status;
  return copyPath(itemPath, path, maxPathSize) ? noErr : paramErr;
}

}  // extern "C"
