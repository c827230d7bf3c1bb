// FSRefs: each holds the number of an interned canonical path, so equal items
// give equal bytes, and bytes not made here are recognised.
#pragma once

#include <string>

#include <CoreServices/Files.h>

namespace platform::files {

void makeFSRef(const std::string& canonicalPath, FSRef* ref);

// The path the reference was made for (which may since have gone), or
// errFSBadFSRef.
OSErr pathOfFSRef(const FSRef* ref, std::string* path);

}  // namespace platform::files
