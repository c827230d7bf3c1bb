// The process's one FreeType library. FreeType lets one thread at a time
// open or close faces of a library, so both go through its lock here.
#pragma once

#include <functional>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "ats/font_source.h"

namespace platform::ats {

// Runs use with the library locked (to open, read and close faces in one
// go); false, running nothing, when FreeType could not start.
bool withFreeTypeLibrary(const std::function<void(FT_Library)>& use);

// The face at faceIndex of the source, opened in the locked library; null
// when FreeType cannot open it. A face from memory reads source.data, which
// the caller keeps alive for as long as the face.
// FreeType's error is written to *error when it is given.
FT_Face openFaceIn(FT_Library library, const FontSource& source, long faceIndex,
                   FT_Error* error = nullptr);

// The same, taking the lock itself.
FT_Face openFreeTypeFace(const FontSource& source, long faceIndex);

// Closes a face opened by openFreeTypeFace; null is ignored.
void closeFreeTypeFace(FT_Face face);

}  // namespace platform::ats
