// QuickDraw face bits of fonts: the style a face has of its own, and which
// face of a family best serves a requested style.
#pragma once

#include <cstddef>
#include <vector>

#include <ApplicationServices/ATSTypes.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::ats {

enum : FMFontStyle {
  kQDBold = 0x01,
  kQDItalic = 0x02,
  kQDCondense = 0x20,
  kQDExtend = 0x40,
  // The bits a face can have by design; underline, outline and shadow are
  // always drawn on top of a face.
  kQDIntrinsicBits = kQDBold | kQDItalic | kQDCondense | kQDExtend
};

// Bold, italic, condensed and extended as the face's OS/2 table says, else
// its head table, else FreeType's style flags.
FMFontStyle intrinsicStyle(FT_Face face);

// The index of the face whose own style serves the request best: it should
// have no bit that was not asked for, and should leave as few as possible of
// the requested bits to be synthesised. Ties go to the earlier face.
// faceStyles must not be empty.
size_t bestFaceForStyle(const std::vector<FMFontStyle>& faceStyles, FMFontStyle requested);

}  // namespace platform::ats
