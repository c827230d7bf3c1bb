// The catalogue's system part: one container per font file that fontconfig
// lists, kept in line with fontconfig and with the files themselves.
#pragma once

#include <string>

#include "ats/catalogue.h"
#include "ats/fontconfig_fonts.h"

namespace platform::ats {

// Adds the files of the listing that are new or changed since they were
// read, removes those it no longer has. True when the catalogue changed.
// Faces are described by the face cache at cachePath where it has them, and
// read from their files (and the cache written) where it does not; an empty
// path reads every file and keeps no cache.
bool syncSystemFonts(Catalogue& catalogue, const FontconfigListing& listing,
                     const std::string& cachePath);

// A file in a font directory was written or moved in: (re)reads all its
// faces. True when the catalogue changed.
bool refreshSystemFile(Catalogue& catalogue, const std::string& path);

// A file, or a directory with everything below it, went away. True when the
// catalogue changed.
bool forgetSystemPath(Catalogue& catalogue, const std::string& path);

}  // namespace platform::ats
