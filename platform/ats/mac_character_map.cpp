/*
 * Builds a character-to-glyph table for a face that has a convertible Macintosh cmap and neither a
 * Unicode nor a symbol one. readMacCharacterMap picks the charmap, walks its codes, converts each
 * to UTF-32 and hands the pairs to the MacCharacterMap constructor, which sorts them for the
 * binary search in glyphFor. mapsCharacters applies the same two charmap tests without building a
 * table.
 */
#include "ats/mac_character_map.h"

#include <algorithm>

#include <ApplicationServices/SFNTTypes.h>
#include <TextEncodingConversion.h>

#include FT_TRUETYPE_TABLES_H

namespace platform::ats {
namespace {

const TextEncoding kUTF32 = CreateTextEncoding(kTextEncodingUnicodeDefault,
                                               kTextEncodingDefaultVariant, kUnicodeUTF32Format);

// HarfBuzz maps characters with these itself: a Unicode cmap, or a Microsoft
// symbol one (its codes U+F020-F0FF, and U+0020-00FF for them).
bool harfBuzzMaps(FT_CharMap charmap) {
  return charmap->encoding == FT_ENCODING_UNICODE || charmap->encoding == FT_ENCODING_MS_SYMBOL;
}

// The one character a code of the set stands for: single-byte codes are
// bytes, two-byte ones (the CJK sets) their lead byte first.
std::optional<char32_t> characterOf(FT_ULong code, TextEncoding encoding) {
  std::string bytes;
  // Code 0x41 gives the single byte 41, code 0x8140 the bytes 81 40.
  if (code > 0xFF) bytes.push_back(static_cast<char>(code >> 8 & 0xFF));
  bytes.push_back(static_cast<char>(code & 0xFF));
  const std::optional<std::string> units = platform::encodings::convert(bytes, encoding, kUTF32);
  // Four bytes are exactly one UTF-32 unit; a code that converts to nothing or to a sequence of
  // characters stays out of the map.
  if (!units || units->size() != sizeof(char32_t)) return std::nullopt;
  char32_t character;
  std::copy(units->begin(), units->end(), reinterpret_cast<char*>(&character));
  return character;
}

FT_CharMap usableMacCharmap(FT_Face face) {
  for (FT_Int i = 0; i < face->num_charmaps; ++i) {
    // One such cmap anywhere in the face rules out the Mac ones, so this loop must finish before
    // the next one picks.
    if (harfBuzzMaps(face->charmaps[i])) return nullptr;
  }
  for (FT_Int i = 0; i < face->num_charmaps; ++i) {
    if (macCharmapEncoding(face->charmaps[i])) return face->charmaps[i];
  }
  return nullptr;
}

}  // namespace

MacCharacterMap::MacCharacterMap(TextEncoding encoding,
                                 std::vector<std::pair<char32_t, uint32_t>> glyphs)
    : encoding_(encoding), glyphs_(std::move(glyphs)) {
  // A character with several codes keeps its first.
  std::stable_sort(glyphs_.begin(), glyphs_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Relies on the stable sort: (B,7), (A,5), (A,9) is sorted to (A,5), (A,9), (B,7), and unique
  // keeps (A,5) and (B,7).
  glyphs_.erase(std::unique(glyphs_.begin(), glyphs_.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                glyphs_.end());
}

uint32_t MacCharacterMap::glyphFor(char32_t character) const {
  const auto found = std::lower_bound(glyphs_.begin(), glyphs_.end(), character,
                                      [](const std::pair<char32_t, uint32_t>& entry,
                                         char32_t wanted) { return entry.first < wanted; });
  // The search stops at the first entry not below the character, which may be a larger one, hence
  // the equality test.
  return found != glyphs_.end() && found->first == character ? found->second : 0;
}

std::optional<TextEncoding> macCharmapEncoding(FT_CharMap charmap) {
  if (charmap->platform_id != kFontMacintoshPlatform) return std::nullopt;
  // The cmap's language field is the Mac language code plus one; 0 is any.
  const FT_ULong language = FT_Get_CMap_Language_ID(charmap);
  TextEncoding encoding = 0;
  if (GetTextEncodingFromScriptInfo(
          static_cast<ScriptCode>(charmap->encoding_id),
          language == 0 ? LangCode{kTextLanguageDontCare} : static_cast<LangCode>(language - 1),
          kTextRegionDontCare, &encoding) != noErr ||
      !platform::encodings::isSupported(encoding)) {
    return std::nullopt;
  }
  return encoding;
}

bool mapsCharacters(FT_Face face) {
  for (FT_Int i = 0; i < face->num_charmaps; ++i) {
    if (harfBuzzMaps(face->charmaps[i]) || macCharmapEncoding(face->charmaps[i])) return true;
  }
  return false;
}

std::shared_ptr<const MacCharacterMap> readMacCharacterMap(FT_Face face) {
  const FT_CharMap charmap = usableMacCharmap(face);
  if (charmap == nullptr) return nullptr;
  // Safe to dereference: usableMacCharmap returns only a charmap that macCharmapEncoding gave a
  // value for.
  const TextEncoding encoding = *macCharmapEncoding(charmap);
  // FreeType walks the codes of the selected charmap, so the selection is changed for the walk and
  // the earlier one kept to be put back.
  const FT_CharMap selected = face->charmap;
  if (FT_Set_Charmap(face, charmap) != 0) return nullptr;
  std::vector<std::pair<char32_t, uint32_t>> glyphs;
  FT_UInt glyph = 0;
  // The glyph, not the code, ends the walk: FreeType sets it to 0 after the last code, while 0 can
  // itself be a mapped code.
  for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
       code = FT_Get_Next_Char(face, code, &glyph)) {
    if (const std::optional<char32_t> character = characterOf(code, encoding)) {
      glyphs.emplace_back(*character, glyph);
    }
  }
  if (selected != nullptr) FT_Set_Charmap(face, selected);
  return std::make_shared<const MacCharacterMap>(encoding, std::move(glyphs));
}

}  // namespace platform::ats
