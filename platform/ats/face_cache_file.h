// Where the face cache lives, and reading and writing it. Any number of
// processes may read and write it at once: a writer fills a file of its own
// and renames it over the cache, so a reader sees one whole cache or
// another. A cache that cannot be read, or does not decode, is none.
#pragma once

#include <string>

#include "ats/face_cache.h"

namespace platform::ats {

// $XDG_CACHE_HOME/fontservices/faces-F.cache, F the format (~/.cache without
// the variable, as the XDG base directories say); empty when the user has no
// home to keep it in.
std::string faceCachePath();

FaceCache loadFaceCache(const std::string& path);

// Creates the folders on the way; false when the cache could not be written.
bool saveFaceCache(const FaceCache& cache, const std::string& path);

}  // namespace platform::ats
