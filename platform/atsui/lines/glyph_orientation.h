// Which characters of a vertical line stand upright and which are set
// sideways, by Unicode's Vertical_Orientation: upright (U) and upright
// unless the font has a vertical form (Tu) stand; rotated (R) lie on their
// side; rotated unless the font has a vertical form (Tr) stand only when
// the font's vertical forms give them one.
#pragma once

#include <cstddef>
#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

struct OrientedPiece {
  size_t start;  // in the text given
  size_t end;
  bool upright;
};

// The text [start, end) cut where its orientation in a vertical line
// changes, in logical order. Marks, joiners and variation selectors go with
// the character before them.
std::vector<OrientedPiece> piecesByOrientation(const UniChar* text, size_t start, size_t end,
                                               ATSUFontID font);

}  // namespace platform::atsui
