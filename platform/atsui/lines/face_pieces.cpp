#include "atsui/lines/face_pieces.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "atsui/faces/font_fallback.h"
#include "atsui/faces/hb_font_cache.h"
#include "atsui/lines/break_opportunities.h"

namespace platform::atsui {
namespace {

bool staysWithPrevious(UChar32 character) {
  const int8_t type = u_charType(character);
  return type == U_CONTROL_CHAR || type == U_SPACE_SEPARATOR || attachesToPrevious(character);
}

bool sameFace(const StyledFace& a, const StyledFace& b) {
  return a.font == b.font && a.syntheticBold == b.syntheticBold &&
         a.syntheticItalic == b.syntheticItalic && a.coordinates == b.coordinates;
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

namespace {

constexpr UChar32 kTextSelector = 0xFE0E, kEmojiSelector = 0xFE0F;

// A grapheme cluster: its first character, how it asks to be shown, and
// whether a face has every character of it that shows.
struct Cluster {
  const UChar* text;
  size_t start;
  size_t end;
  UChar32 first;
  Presentation presentation;

  bool drawnBy(const HarfBuzzFont& font) const {
    if (!font) return false;
    size_t index = start;
    while (index < end) {
      UChar32 character = 0;
      U16_NEXT(text, index, end, character);
      // Joiners and selectors show nothing of their own.
      if (u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) continue;
      if (!font.hasGlyphFor(static_cast<hb_codepoint_t>(character))) return false;
    }
    return true;
  }
};

Presentation presentationOf(const UChar* text, size_t start, size_t end, UChar32 first) {
  bool emoji = u_hasBinaryProperty(first, UCHAR_EMOJI_PRESENTATION) != 0;
  size_t index = start;
  while (index < end) {
    UChar32 character = 0;
    U16_NEXT(text, index, end, character);
    if (character == kEmojiSelector) emoji = true;
    if (character == kTextSelector) emoji = false;
  }
  return emoji ? Presentation::kEmoji : Presentation::kText;
}

}  // namespace

std::vector<FacePiece> piecesByFace(const UniChar* text, size_t start, size_t end,
                                    const RunAttributes& run) {
  std::vector<FacePiece> pieces;
  const auto* units = reinterpret_cast<const UChar*>(text);
  const StyledFace runFace = runFaceOf(run);
  const HarfBuzzFont runFont = harfBuzzFont(runFace.font);
  StyledFace current = runFace;
  HarfBuzzFont currentFont = runFont;
  BoundaryCursor clusters(BoundaryKind::FaceCluster, text, start, end);
  size_t clusterStart = start;
  UniCharArrayOffset boundary = 0;
  while (clusterStart < end) {
    // Without ICU, each character is a cluster.
    size_t clusterEnd = clusterStart;
    UChar32 first = 0;
    U16_NEXT(units, clusterEnd, end, first);
    if (clusters.valid()) {
      while (clusters.next(&boundary) && boundary <= clusterStart) {
      }
      clusterEnd = std::max<size_t>(clusterEnd, std::min<size_t>(boundary, end));
    }
    const Cluster cluster{units, clusterStart, clusterEnd, first,
                          presentationOf(units, clusterStart, clusterEnd, first)};
    StyledFace face = runFace;
    // Emoji come from a colour font where one has them, whatever the run's
    // face has; text the run's face draws stays in it.
    const ATSUFontID colour =
        cluster.presentation == Presentation::kEmoji
            ? fallbackFont(runFace.font, static_cast<UTF32Char>(first), Presentation::kEmoji)
            : ATSUFontID{kATSUInvalidFontID};
    if (colour != kATSUInvalidFontID) {
      face = runFaceOf(run, colour);
    } else if (!cluster.drawnBy(runFont)) {
      const bool keepCurrent =
          staysWithPrevious(first) || (!sameFace(current, runFace) && cluster.drawnBy(currentFont));
      if (keepCurrent) {
        face = current;
      } else if (const ATSUFontID fallback =
                     fallbackFont(runFace.font, static_cast<UTF32Char>(first))) {
        face = runFaceOf(run, fallback);
      }
    }
    if (pieces.empty() || !sameFace(pieces.back().face, face)) {
      pieces.push_back({clusterStart, clusterEnd, face});
      if (!sameFace(current, face)) currentFont = harfBuzzFont(face.font);
      current = face;
    } else {
      pieces.back().end = clusterEnd;
    }
    clusterStart = clusterEnd;
  }
  return pieces;
}

}  // namespace platform::atsui
