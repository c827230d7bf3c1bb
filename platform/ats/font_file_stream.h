// Font files as FreeType reads them: by reading, not by mapping. A mapped file
// that another program cuts short kills this one (SIGBUS) at the next access to
// the lost pages, inside FreeType; a read of them just comes back short, and
// FreeType reports the face as broken.
#pragma once

#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::ats {

// A stream over the file for FT_Open_Face (FT_OPEN_STREAM), which closes it;
// null when the file cannot be opened.
FT_Stream openFileStream(const std::string& path);

// The whole file, read (for readers that need all of it in memory, such as
// HarfBuzz) or shared with a reader that holds it still; null when it cannot
// be read.
std::shared_ptr<const std::string> readFontFile(const std::string& path);

}  // namespace platform::ats
