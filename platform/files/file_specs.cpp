/*
 * Converts between paths and FSSpecs by joining directory numbers to names. specOfPath splits a
 * canonical path and hands the parts to specOf, while pathOfSpec looks up the directory first and
 * then the leaf inside it. The root has no parent directory to record, so both directions handle
 * it separately with fsRtParID and an empty name.
 */
#include "files/file_specs.h"

#include <cstring>

#include "files/directory_ids.h"
#include "files/fsspec_names.h"
#include "files/path_names.h"

namespace platform::files {

OSErr specOf(const std::string& parentPath, const std::string& leaf, FSSpec* spec) {
  const std::optional<DirectoryRef> parent = directoryRef(parentPath);
  if (!parent) return dirNFErr;
  // Clears the bytes that a name shorter than 63 characters leaves unused.
  std::memset(spec, 0, sizeof *spec);
  spec->vRefNum = parent->vRefNum;
  spec->parID = parent->dirID;
  specNameOf(*parent, parentPath, leaf, spec->name);
  return noErr;
}

OSErr specOfPath(const std::string& canonicalPath, FSSpec* spec) {
  if (canonicalPath == "/") {
    std::memset(spec, 0, sizeof *spec);
    spec->vRefNum = rootVolume();
    spec->parID = fsRtParID;
    return noErr;
  }
  const PathParts parts = splitPath(canonicalPath);
  return specOf(parts.parent, parts.leaf, spec);
}

OSErr pathOfSpec(const FSSpec& spec, std::string* path) {
  // The first byte is the length. The array holds that byte and 63 characters, so a length of 64
  // or more would read past its end.
  if (spec.name[0] >= sizeof spec.name) return bdNamErr;
  if (spec.parID == fsRtParID) {
    if (spec.vRefNum != rootVolume()) return nsvErr;
    if (spec.name[0] != 0) return fnfErr;  // the root's parent holds only the root
    *path = "/";
    return noErr;
  }
  std::string directory;
  if (OSErr status = directoryPath(spec.vRefNum, spec.parID, &directory); status != noErr) {
    return status;
  }
  std::string leaf;
  if (OSErr status = leafOfSpecName(DirectoryRef{spec.vRefNum, spec.parID}, spec.name, &leaf);
      status != noErr) {
    return status;
  }
  *path = joinPath(directory, leaf);
  return noErr;
}

}  // namespace platform::files
