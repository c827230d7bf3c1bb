// Where the standard folders of each domain are on this system.
#pragma once

#include <optional>
#include <string>

#include <CoreServices/Files.h>

namespace platform::files {

struct FolderLocation {
  std::string path;
  bool privateToUser;  // made with mode 0700 when created
};

// The folder of the type for a domain or disk selector. nullopt, with
// *failure set, when the domain is unknown (nsvErr) or has no such folder
// (fnfErr).
std::optional<FolderLocation> folderLocation(FSVolumeRefNum domain, OSType folderType,
                                             OSErr* failure);

}  // namespace platform::files
