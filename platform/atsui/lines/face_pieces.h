// A run's text cut where the face its characters are drawn with changes,
// when the layout matches fonts transiently: a character the run's face has
// no glyph for comes from a fallback face that has one. Marks, joiners,
// controls and spaces stay with the face before them, so clusters are not
// torn apart.
#pragma once

#include <cstddef>
#include <vector>

#include <unicode/umachine.h>

#include "atsui/faces/styled_faces.h"
#include "atsui/styles/run_attributes.h"

namespace platform::atsui {

struct FacePiece {
  size_t start;  // in the text given
  size_t end;
  StyledFace face;
};

// Marks, joiners and variation selectors: what belongs with the character
// before it wherever the text is cut.
bool attachesToPrevious(UChar32 character);

// In logical order; one piece of the run's face when nothing needs another.
// The styles the run asks for are asked of the fallback faces too.
std::vector<FacePiece> piecesByFace(const UniChar* text, size_t start, size_t end,
                                    const RunAttributes& run);

}  // namespace platform::atsui
