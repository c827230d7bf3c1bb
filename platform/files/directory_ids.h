// Volume reference numbers and directory IDs: numbers that FSSpecs carry for
// devices and directories, with tables that lead back to the directories.
#pragma once

#include <optional>
#include <string>

#include <CoreServices/Files.h>

namespace platform::files {

struct DirectoryRef {
  FSVolumeRefNum vRefNum;  // the directory's device
  SInt32 dirID;            // fsRtDirID for "/", else its device and inode folded to 31 bits
};

// The numbers of an existing directory, given by its canonical path; nullopt
// when it is not a directory.
std::optional<DirectoryRef> directoryRef(const std::string& canonicalDirectory);

// The path of an existing directory by its numbers: noErr, nsvErr for an
// unknown volume, dirNFErr for a directory unknown on it or gone.
OSErr directoryPath(FSVolumeRefNum vRefNum, SInt32 dirID, std::string* path);

// The volume of the root directory, which holds the root's own spec.
FSVolumeRefNum rootVolume();

}  // namespace platform::files
