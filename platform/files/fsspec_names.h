// FSSpec names: at most 63 MacRoman bytes, POSIX ':' shown as '/'. Leaves
// that do not fit get a unique short name ("<start>#<hex>.<ext>") kept in a
// table keyed by (volume, directory, short name), so they still round-trip.
#pragma once

#include <string>

#include <CoreServices/Files.h>

#include "files/directory_ids.h"

namespace platform::files {

// The name of leaf (a file name in the directory at parentPath) for a spec.
void specNameOf(const DirectoryRef& parent, const std::string& parentPath, const std::string& leaf,
                Str63 name);

// The leaf that a length-prefixed name stands for in the directory; bdNamErr
// for a name that no file could have. An empty name gives an empty leaf.
OSErr leafOfSpecName(const DirectoryRef& parent, ConstStr255Param name, std::string* leaf);

}  // namespace platform::files
