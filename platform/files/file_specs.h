// FSSpecs of paths and paths of FSSpecs.
#pragma once

#include <string>

#include <CoreServices/Files.h>

namespace platform::files {

// The spec of leaf in an existing directory (a canonical path); dirNFErr when
// it is not a directory.
OSErr specOf(const std::string& parentPath, const std::string& leaf, FSSpec* spec);

// The spec of an item by its canonical path; "/" has {root volume, fsRtParID, ""}.
OSErr specOfPath(const std::string& canonicalPath, FSSpec* spec);

// The absolute path that a spec names, whether or not the item exists: nsvErr,
// dirNFErr for an unknown volume or directory, bdNamErr for an impossible name.
// An empty name names the directory parID itself.
OSErr pathOfSpec(const FSSpec& spec, std::string* path);

}  // namespace platform::files
