/*
 * Finds a font to draw a character that a run's own font lacks. A question goes first to the
 * calling thread's answers, then to the shared FallbackAnswers, and only then to askFontconfig,
 * which sorts fonts by likeness to the run font's family and takes the first suitable one that the
 * catalogue holds and the shaper can draw with. Answers hold for one generation of the catalogue.
 * kATSUInvalidFontID means that nothing suitable was found, and it is kept like any other answer.
 */
#include "atsui/faces/font_fallback.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include <fontconfig/fontconfig.h>
#include <unicode/ustring.h>

#include "ats/catalogue_instance.h"
#include "atsui/faces/font_lookup.h"
#include "atsui/faces/hb_font_cache.h"
#include "atsui/faces/thread_catalogue_answers.h"

namespace platform::atsui {
namespace {

// Answers kept at most; all go at once when full.
constexpr size_t kMaxAnswers = 4096;

// The name is copied out inside the callback and converted after it. No value comes back when the
// catalogue lacks the font or the name is not valid UTF-16.
std::optional<std::string> familyOf(ATSUFontID font) {
  std::u16string family;
  if (!ats::sharedCatalogue().withFont(
          font, [&](const ats::Font& entry) { family = entry.face.familyName; })) {
    return std::nullopt;
  }
  // A UTF-16 unit needs at most three bytes in UTF-8 (a surrogate pair takes four for its two
  // units), and one more holds the terminator, so the buffer cannot be too small.
  std::string utf8(family.size() * 3 + 1, '\0');
  int32_t length = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &length,
              reinterpret_cast<const UChar*>(family.data()), static_cast<int32_t>(family.size()),
              &error);
  if (U_FAILURE(error)) return std::nullopt;
  utf8.resize(static_cast<size_t>(length));
  return utf8;
}

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct CharSetDeleter {
  void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};

// The catalogue's font for a face fontconfig offers, when it draws the
// character.
ATSUFontID catalogueFontDrawing(FcPattern* offered, UTF32Char character) {
  // The coverage and the file name below still belong to the offered pattern and must not be freed
  // here. Testing the coverage first spares the catalogue lookup for faces that cannot help.
  FcCharSet* coverage = nullptr;
  if (FcPatternGetCharSet(offered, FC_CHARSET, 0, &coverage) != FcResultMatch ||
      !FcCharSetHasChar(coverage, character)) {
    return kATSUInvalidFontID;
  }
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(offered, FC_FILE, 0, &file) != FcResultMatch) return kATSUInvalidFontID;
  if (FcPatternGetInteger(offered, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  const ATSUFontID font =
      ats::sharedCatalogue().findSystemFont(reinterpret_cast<const char*>(file), index);
  if (!isUsableFont(font)) return kATSUInvalidFontID;
  // The shaper's own reading of the font's character map decides.
  const HarfBuzzFont shaping = harfBuzzFont(font);
  return shaping && shaping.hasGlyphFor(character) ? font : ATSUFontID{kATSUInvalidFontID};
}

// A pattern that does not say whether it has colour counts as a plain font.
bool isColourFont(FcPattern* offered) {
  FcBool colour = FcFalse;
  return FcPatternGetBool(offered, FC_COLOR, 0, &colour) == FcResultMatch && colour == FcTrue;
}

// The run font's family leads the pattern so that the sort favours faces like it, and the
// character is added as wanted coverage. Without a family name there is nothing to sort by, and no
// fallback is given.
ATSUFontID askFontconfig(ATSUFontID runFont, UTF32Char character, Presentation presentation) {
  const std::optional<std::string> family = familyOf(runFont);
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  std::unique_ptr<FcCharSet, CharSetDeleter> wanted(FcCharSetCreate());
  if (!family || pattern == nullptr || wanted == nullptr) return kATSUInvalidFontID;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family->c_str()));
  FcCharSetAddChar(wanted.get(), character);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
  if (presentation == Presentation::kEmoji) FcPatternAddBool(pattern.get(), FC_COLOR, FcTrue);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // The third argument trims the list, dropping fonts that add no characters to those before them.
  // The set owns its patterns, so sorted must outlive the loop.
  std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
      FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result));
  if (sorted == nullptr) return kATSUInvalidFontID;
  // Emoji: the first colour font. Text: the first other font, else the
  // first colour font.
  const bool wantColour = presentation == Presentation::kEmoji;
  ATSUFontID colour = kATSUInvalidFontID;
  for (int index = 0; index < sorted->nfont; ++index) {
    FcPattern* offered = sorted->fonts[index];
    const bool isColour = isColourFont(offered);
    // For text, with colour A, plain B lacking the character, colour C and plain D in that order,
    // A is remembered, B is rejected, C is skipped and D is returned; without D the answer is A.
    // For emoji, plain fonts are skipped outright.
    if (isColour != wantColour && (wantColour || colour != kATSUInvalidFontID)) continue;
    const ATSUFontID font = catalogueFontDrawing(offered, character);
    if (font == kATSUInvalidFontID || font == runFont) continue;
    if (isColour == wantColour) return font;
    colour = font;
  }
  return colour;
}

// Shared by the threads, with mutex_ guarding both the map and the generation its answers belong
// to.
class FallbackAnswers {
 public:
  static FallbackAnswers& instance() {
    static FallbackAnswers* const answers = new FallbackAnswers;  // never destroyed
    return *answers;
  }

  ATSUFontID find(ATSUFontID runFont, UTF32Char character, Presentation presentation) {
    // Read before fontconfig is asked, so the answer is tied to the catalogue as it stood when the
    // question began.
    const ATSGeneration generation = ats::sharedCatalogue().generation();
    const Key key{runFont, character, presentation};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (generation != generation_) {
        answers_.clear();
        generation_ = generation;
      }
      const auto known = answers_.find(key);
      if (known != answers_.end()) return known->second;
    }
    // Asked outside the lock: fontconfig may take a while.
    const ATSUFontID font = askFontconfig(runFont, character, presentation);
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock was released meanwhile, so another thread may have moved the map to another
    // generation. The answer is then returned but not stored, as it could be stale there. Two
    // threads may also ask the same question at once; the later one just overwrites the entry.
    if (generation == generation_) {
      if (answers_.size() >= kMaxAnswers) answers_.clear();
      answers_[key] = font;
    }
    return font;
  }

 private:
  using Key = std::tuple<ATSUFontID, UTF32Char, Presentation>;
  std::mutex mutex_;
  std::map<Key, ATSUFontID> answers_;
  ATSGeneration generation_ = 0;
};

}  // namespace

ATSUFontID fallbackFont(ATSUFontID runFont, UTF32Char character, Presentation presentation) {
  // Asked for every character a run's face lacks: each thread keeps the
  // answers it was given lately in front of the shared ones and their lock.
  using Key = std::tuple<ATSUFontID, UTF32Char, Presentation>;
  thread_local ThreadCatalogueAnswers<Key, ATSUFontID, 256> answers;
  // The lowest bit carries the presentation: character 65 with font 3 gives 4036 for text and 4037
  // for emoji. Different keys can collide, as character 65 with font 34 and character 66 with font
  // 3 do, so the full key is passed along with the hash.
  const size_t hash =
      (size_t{character} * 31 + runFont) * 2 + (presentation == Presentation::kEmoji);
  return answers.get({runFont, character, presentation}, hash, [&] {
    return FallbackAnswers::instance().find(runFont, character, presentation);
  });
}

}  // namespace platform::atsui
