#include "atsui/lines/face_pieces.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "atsui/faces/font_fallback.h"
#include "atsui/faces/hb_font_cache.h"

namespace platform::atsui {
namespace {

bool staysWithPrevious(UChar32 character) {
  const int8_t type = u_charType(character);
  return type == U_CONTROL_CHAR || type == U_SPACE_SEPARATOR || attachesToPrevious(character);
}

bool sameFace(const StyledFace& a, const StyledFace& b) {
  return a.font == b.font && a.syntheticBold == b.syntheticBold &&
         a.syntheticItalic == b.syntheticItalic;
}

}  // namespace

bool attachesToPrevious(UChar32 character) {
  switch (u_charType(character)) {
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_FORMAT_CHAR:
      return true;
    default:
      return u_hasBinaryProperty(character, UCHAR_VARIATION_SELECTOR) != 0;
  }
}

std::vector<FacePiece> piecesByFace(const UniChar* text, size_t start, size_t end,
                                    const RunAttributes& run) {
  std::vector<FacePiece> pieces;
  const StyledFace runFace = runFaceOf(run);
  const HarfBuzzFont runFont = harfBuzzFont(runFace.font);
  StyledFace current = runFace;
  HarfBuzzFont currentFont = runFont;
  size_t index = start;
  while (index < end) {
    const size_t characterStart = index;
    UChar32 character = 0;
    U16_NEXT(reinterpret_cast<const UChar*>(text), index, end, character);
    StyledFace face = runFace;
    if (runFont && !runFont.hasGlyphFor(static_cast<hb_codepoint_t>(character))) {
      const bool keepCurrent =
          staysWithPrevious(character) ||
          (currentFont && currentFont.hasGlyphFor(static_cast<hb_codepoint_t>(character)));
      if (keepCurrent) {
        face = current;
      } else if (const ATSUFontID fallback =
                     fallbackFont(runFace.font, static_cast<UTF32Char>(character))) {
        face = runFaceOf(run, fallback);
      }
    }
    if (pieces.empty() || !sameFace(pieces.back().face, face)) {
      pieces.push_back({characterStart, index, face});
      if (!sameFace(current, face)) currentFont = harfBuzzFont(face.font);
      current = face;
    } else {
      pieces.back().end = index;
    }
  }
  return pieces;
}

}  // namespace platform::atsui
