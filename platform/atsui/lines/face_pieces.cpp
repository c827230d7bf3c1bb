#include "atsui/lines/face_pieces.h"

#include <algorithm>
#include <array>
#include <optional>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "atsui/faces/font_fallback.h"
#include "atsui/faces/hb_font_cache.h"
#include "atsui/faces/inert_blanks.h"
#include "atsui/lines/break_opportunities.h"
#include "framework/fixed_point.h"

namespace platform::atsui {
namespace {

// Asked only about characters the run's face lacks, so that a missing control or space does not
// bring in a fallback face.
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
// No character before this one (U+231A WATCH) is shown as emoji by default.
constexpr UChar32 kFirstEmojiPresentation = 0x231A;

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

// Characters that leave a cluster in the run's face whatever else it holds
// of them: the face draws them, or they show nothing, and they ask for no
// emoji. A cluster made only of these takes the run's face, so ICU's
// clusters matter only around the others. A font's character map never
// changes under its reference, so each thread keeps the answers it found.
class PlainCharacters {
 public:
  PlainCharacters(ATSUFontID font, const HarfBuzzFont& shaping)
      : font_(font), shaping_(shaping), answers_(threadAnswers()) {}

  bool plain(UChar32 character) {
    if (!shaping_) return false;
    Answer& answer = answers_[static_cast<uint32_t>(character) % answers_.size()];
    if (answer.character != character || answer.font != font_) {
      answer = {font_, character, decide(character)};
    }
    return answer.plain;
  }

 private:
  struct Answer {
    ATSUFontID font = kATSUInvalidFontID;
    UChar32 character = U_SENTINEL;
    bool plain = false;
  };
  using Answers = std::array<Answer, 256>;

  // Not inlined, so that the thread's table is found once per run rather
  // than at every character.
  __attribute__((noinline)) static Answers& threadAnswers() {
    thread_local Answers answers;
    return answers;
  }

  bool decide(UChar32 character) const {
    if (character == kEmojiSelector || character == kTextSelector) return false;
    if (character >= kFirstEmojiPresentation &&
        u_hasBinaryProperty(character, UCHAR_EMOJI_PRESENTATION)) {
      return false;
    }
    return shaping_.hasGlyphFor(static_cast<hb_codepoint_t>(character)) ||
           u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
  }

  const ATSUFontID font_;
  const HarfBuzzFont& shaping_;
  Answers& answers_;
};

// Each cluster's face chosen in turn, the clusters of one face gathered
// into a piece.
class FaceChooser {
 public:
  explicit FaceChooser(const RunAttributes& run)
      : run_(run),
        runFace_(runFaceOf(run)),
        runFont_(harfBuzzFont(runFace_.font)),
        current_(runFace_),
        currentFont_(runFont_) {}

  const StyledFace& runFace() const { return runFace_; }
  const HarfBuzzFont& runFont() const { return runFont_; }

  // Clusters of plain characters alone.
  void addPlain(size_t start, size_t end) { add(start, end, runFace_); }

  void addCluster(const Cluster& cluster) {
    StyledFace face = runFace_;
    // Emoji come from a colour font where one has them, whatever the run's
    // face has; text the run's face draws stays in it.
    const ATSUFontID colour =
        cluster.presentation == Presentation::kEmoji
            ? fallbackFont(runFace_.font, static_cast<UTF32Char>(cluster.first),
                           Presentation::kEmoji)
            : ATSUFontID{kATSUInvalidFontID};
    if (colour != kATSUInvalidFontID) {
      face = runFaceOf(run_, colour);
    } else if (!cluster.drawnBy(runFont_)) {
      const bool keepCurrent = staysWithPrevious(cluster.first) ||
                               (!sameFace(current_, runFace_) && cluster.drawnBy(currentFont_));
      if (keepCurrent) {
        face = current_;
      } else if (const ATSUFontID fallback =
                     fallbackFont(runFace_.font, static_cast<UTF32Char>(cluster.first))) {
        face = runFaceOf(run_, fallback);
      }
    }
    add(cluster.start, cluster.end, face);
  }

  std::vector<FacePiece> take() { return std::move(pieces_); }

 private:
  void add(size_t start, size_t end, const StyledFace& face) {
    if (!pieces_.empty() && sameFace(pieces_.back().face, face)) {
      pieces_.back().end = end;
      return;
    }
    pieces_.push_back({start, end, face});
    if (!sameFace(current_, face)) {
      currentFont_ = sameFace(face, runFace_) ? runFont_ : harfBuzzFont(face.font);
    }
    current_ = face;
  }

  const RunAttributes& run_;
  const StyledFace runFace_;
  const HarfBuzzFont runFont_;
  StyledFace current_;
  HarfBuzzFont currentFont_;
  std::vector<FacePiece> pieces_;
};

// Whether a grapheme cluster starts at offset whatever the text before
// start: after a space, before a character that does not extend the one
// before it (no rule joins a space to what follows otherwise).
bool clusterSurelyStartsAt(const UChar* text, size_t offset, size_t end) {
  if (text[offset - 1] != u' ') return false;
  UChar32 character = 0;
  U16_GET(text, 0, offset, end, character);
  switch (u_getIntPropertyValue(character, UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_EXTEND:
    case U_GCB_ZWJ:
    case U_GCB_SPACING_MARK:
      return false;
    default:
      return true;
  }
}

// ICU's grapheme clusters of text up to end, found only where asked for:
// ICU walks from the nearest place where a cluster surely starts, since
// the clusters after such a place do not depend on the text before it.
// Without ICU, each character is a cluster.
class Clusters {
 public:
  Clusters(const UniChar* text, size_t end) : text_(text), end_(end) {}

  struct Span {
    size_t start;
    size_t end;
  };

  // The cluster that starts at start.
  Span startingAt(size_t start) {
    walkFrom(start);
    return {start, nextEnd(start)};
  }

  // The cluster that holds offset, from a start (from) of one on.
  Span holding(size_t offset, size_t from) {
    size_t place = offset;
    while (place > from && !clusterSurelyStartsAt(units(), place, end_)) --place;
    walkFrom(place);
    if (!cursor_->valid()) return {offset, nextEnd(offset)};
    size_t clusterStart = place;
    for (;;) {
      const size_t clusterEnd = nextEnd(clusterStart);
      if (clusterEnd > offset) return {clusterStart, clusterEnd};
      clusterStart = clusterEnd;
    }
  }

 private:
  const UChar* units() const { return reinterpret_cast<const UChar*>(text_); }

  // The walk set to go on from start, where a cluster starts.
  void walkFrom(size_t start) {
    if (cursor_ && standsAt_ == start) return;
    cursor_.reset();
    cursor_.emplace(BoundaryKind::FaceCluster, text_, start, end_);
    standsAt_ = start;
  }

  // The end of the cluster that starts at start, where the walk stands.
  size_t nextEnd(size_t start) {
    size_t next = start;
    U16_FWD_1(units(), next, end_);
    UniCharArrayOffset boundary = 0;
    if (cursor_->valid() && cursor_->next(&boundary)) next = std::max<size_t>(next, boundary);
    standsAt_ = next;
    return next;
  }

  const UniChar* text_;
  size_t end_;
  std::optional<BoundaryCursor> cursor_;
  size_t standsAt_ = 0;  // the cluster start the walk stands at
};

// Where the plain characters from start end: the first other one, or end.
size_t plainEnd(const UChar* units, PlainCharacters& characters, size_t start, size_t end) {
  while (start < end) {
    size_t next = start;
    UChar32 character = 0;
    U16_NEXT(units, next, end, character);
    if (!characters.plain(character)) return start;
    start = next;
  }
  return end;
}

// The script HarfBuzz takes a piece to be in, shaped alone: that of its
// first character of a script of its own; HB_SCRIPT_INVALID when none is.
hb_script_t shapingScript(const UChar* text, const FacePiece& piece) {
  hb_unicode_funcs_t* const unicode = hb_unicode_funcs_get_default();
  size_t index = piece.start;
  while (index < piece.end) {
    UChar32 character = 0;
    U16_NEXT(text, index, piece.end, character);
    const hb_script_t script = hb_unicode_script(unicode, static_cast<hb_codepoint_t>(character));
    if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED &&
        script != HB_SCRIPT_UNKNOWN) {
      return script;
    }
  }
  return HB_SCRIPT_INVALID;
}

// Whether spaces between two pieces of the fallback face, whose text is of
// the script, are drawn by it as by the run's face: a blank glyph of the
// same advance at the size, as a line measures it, that no step of shaping
// reads, the spaces shaped alone in the run's face or with the text around
// them in the fallback face.
bool spacesDrawnAlike(const StyledFace& runFace, const StyledFace& fallback, hb_script_t script,
                      double size) {
  if (script == HB_SCRIPT_INVALID || runFace.syntheticBold != fallback.syntheticBold ||
      runFace.syntheticWidth != fallback.syntheticWidth) {
    return false;
  }
  const std::optional<BlankAdvance> own = inertBlankAdvance(runFace.font, ' ', HB_SCRIPT_INVALID);
  if (!own) return false;
  const std::optional<BlankAdvance> other = inertBlankAdvance(fallback.font, ' ', script);
  return other &&
         own->advance * (size / own->unitsPerEm) == other->advance * (size / other->unitsPerEm);
}

bool onlySpaces(const UChar* text, const FacePiece& piece) {
  return std::all_of(text + piece.start, text + piece.end, [](UChar c) { return c == u' '; });
}

// Spaces in the run's face between two pieces of one fallback face, in one
// script, join them where the fallback face draws them alike: the words
// either side then shape into the same glyphs together as apart and the
// line measures the same, with one piece to shape and draw instead of
// three. Not in vertical runs, nor where variations move advances.
std::vector<FacePiece> joinedAcrossSpaces(const UChar* text, std::vector<FacePiece> pieces,
                                          const RunAttributes& run, const StyledFace& runFace) {
  if (pieces.size() < 3 || run.vertical || !run.variations.empty()) return pieces;
  const double size = toPoints(run.fontAndSize.size);
  std::vector<FacePiece> joined;
  joined.reserve(pieces.size());
  hb_script_t script = HB_SCRIPT_INVALID;  // of the last piece joined, once one is
  // The last fallback face and script asked about, and the answer: a run's
  // spaces mostly stand between words of one face and script.
  struct {
    ATSUFontID font = kATSUInvalidFontID;
    hb_script_t script = HB_SCRIPT_INVALID;
    bool alike = false;
  } asked;
  for (size_t index = 0; index < pieces.size(); ++index) {
    const FacePiece& piece = pieces[index];
    const bool candidate =
        !joined.empty() && index + 1 < pieces.size() && sameFace(piece.face, runFace) &&
        sameFace(joined.back().face, pieces[index + 1].face) && onlySpaces(text, piece);
    if (candidate) {
      if (script == HB_SCRIPT_INVALID) script = shapingScript(text, joined.back());
      const StyledFace& fallback = joined.back().face;
      if (asked.font != fallback.font || asked.script != script) {
        asked = {fallback.font, script, spacesDrawnAlike(runFace, fallback, script, size)};
      }
      const bool joins = shapingScript(text, pieces[index + 1]) == script && asked.alike;
      if (joins) {
        joined.back().end = pieces[++index].end;
        continue;
      }
    }
    joined.push_back(piece);
    script = HB_SCRIPT_INVALID;
  }
  return joined;
}

}  // namespace

std::vector<FacePiece> piecesByFace(const UniChar* text, size_t start, size_t end,
                                    const RunAttributes& run, ClusterWalk walk) {
  const auto* units = reinterpret_cast<const UChar*>(text);
  FaceChooser chooser(run);
  PlainCharacters characters(chooser.runFace().font, chooser.runFont());
  Clusters clusters(text, end);
  size_t at = start;  // always where a cluster starts
  while (at < end) {
    Clusters::Span cluster{at, 0};
    if (walk == ClusterWalk::kAroundOtherCharacters) {
      const size_t other = plainEnd(units, characters, at, end);
      if (other == end) {
        chooser.addPlain(at, end);
        break;
      }
      // The clusters before the one that holds the other character.
      cluster = other > at ? clusters.holding(other, at) : clusters.startingAt(at);
      if (cluster.start > at) chooser.addPlain(at, cluster.start);
    } else {
      cluster = clusters.startingAt(at);
    }
    UChar32 first = 0;
    U16_GET(units, cluster.start, cluster.start, end, first);
    chooser.addCluster({units, cluster.start, cluster.end, first,
                        presentationOf(units, cluster.start, cluster.end, first)});
    at = cluster.end;
  }
  return joinedAcrossSpaces(units, chooser.take(), run, chooser.runFace());
}

}  // namespace platform::atsui
