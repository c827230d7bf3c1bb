// A run's text cut where the face its characters are drawn with changes,
// when the layout matches fonts transiently. Faces are chosen a grapheme
// cluster (ICU's character boundaries) at a time, so marks, joiners, keycaps,
// flags, skin tones and variation selectors stay in one face: a cluster the
// run's face cannot draw comes from a fallback face that has its first
// character; one shown as emoji (its default presentation, or U+FE0F) from a
// colour font where one has it, and one followed by U+FE0E as text. Controls
// and spaces the run's face lacks stay with the face before them. Spaces
// the run's face draws between two words of one fallback face and script
// go with the words where that face draws them alike (a blank glyph of the
// same advance that none of either face's lookups reads), so that the words
// are shaped and drawn as one piece, into the glyphs, at the places, they
// would have apart.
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

// How the clusters are found: by ICU only around the characters that could
// take a cluster out of the run's face (those it lacks, emoji, selectors),
// or every one of them by ICU; the pieces are the same.
enum class ClusterWalk { kAroundOtherCharacters, kEveryCluster };

// In logical order; one piece of the run's face when nothing needs another.
// The styles the run asks for are asked of the fallback faces too.
std::vector<FacePiece> piecesByFace(const UniChar* text, size_t start, size_t end,
                                    const RunAttributes& run,
                                    ClusterWalk walk = ClusterWalk::kAroundOtherCharacters);

}  // namespace platform::atsui
