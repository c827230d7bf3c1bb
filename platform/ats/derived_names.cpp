/*
 * Builds name records for a face from two sources: the strings FreeType holds and the pattern
 * fontconfig makes of the same face. Each name is brought to UTF-8 first, so that the sources can
 * be mixed and joined, and is turned into UTF-16BE only when its record is written. FreeType's
 * value wins where both have one, except for the full name, which comes from the pattern or is put
 * together from family and style.
 */
#include "ats/derived_names.h"

#include <memory>
#include <optional>

#include <CoreServices/TextCommon.h>
#include <TextEncodingConversion.h>
#include <fontconfig/fontconfig.h>

// After fontconfig.h, which it needs.
#include <fontconfig/fcfreetype.h>

namespace platform::ats {
namespace {

constexpr uint16_t kUSEnglish = 0x409;
// The shift binds tighter than the bitwise or, so the format lands in the bits from 26 up, above
// the encoding base.
constexpr TextEncoding kUTF8 = kTextEncodingUnicodeDefault | kUnicodeUTF8Format << 26;
constexpr TextEncoding kUTF16BE = kTextEncodingUnicodeDefault | kUnicodeUTF16BEFormat << 26;

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// UTF-8 text, or nullopt for none. FreeType's strings from these formats are
// Latin-1 bytes at best.
std::optional<std::string> faceText(const char* text) {
  // An empty string counts as missing, so that firstOf moves on to the pattern's value. A Latin-1
  // byte E9 comes out as the two UTF-8 bytes C3 A9.
  if (text == nullptr || *text == '\0') return std::nullopt;
  return platform::encodings::convert(text, kTextEncodingISOLatin1, kUTF8);
}

// Takes the first value of the property. The text belongs to the pattern, so it is copied to
// outlive it. A null pattern, left by a failed query, gives nullopt like a missing property.
std::optional<std::string> patternText(const FcPattern* pattern, const char* object) {
  FcChar8* text = nullptr;
  if (pattern == nullptr || FcPatternGetString(pattern, object, 0, &text) != FcResultMatch ||
      *text == '\0') {
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(text));
}

std::optional<std::string> firstOf(std::optional<std::string> first,
                                   std::optional<std::string> second) {
  return first ? first : second;
}

}  // namespace

std::vector<NameRecord> derivedNameRecords(FT_Face face, const std::string& file) {
  // What fontconfig lists for the face: the same query it makes of every
  // file it scans. FreeType has no full name for most of these formats.
  const Pattern pattern(FcFreeTypeQueryFace(face, reinterpret_cast<const FcChar8*>(file.c_str()),
                                            static_cast<unsigned>(face->face_index), nullptr));
  const std::optional<std::string> family =
      firstOf(faceText(face->family_name), patternText(pattern.get(), FC_FAMILY));
  const std::optional<std::string> style =
      firstOf(faceText(face->style_name), patternText(pattern.get(), FC_STYLE));
  std::optional<std::string> full = patternText(pattern.get(), FC_FULLNAME);
  // With family Foo and style Bold this gives Foo Bold; with no style, just Foo. Without a family
  // the full name stays absent, even when a style is known.
  if (!full && family) full = style ? *family + ' ' + *style : *family;
  const std::optional<std::string> postScript = firstOf(
      faceText(FT_Get_Postscript_Name(face)), patternText(pattern.get(), FC_POSTSCRIPT_NAME));

  std::vector<NameRecord> records;
  const auto add = [&records](FontNameCode nameID, const std::optional<std::string>& text) {
    if (!text) return;
    // The bytes must be big-endian to agree with the Microsoft platform codes written beside them:
    // A is stored as 00 41. A name that cannot be converted gets no record, and the others are
    // still added.
    std::optional<std::string> bytes = platform::encodings::convert(*text, kUTF8, kUTF16BE);
    if (!bytes) return;
    records.push_back(NameRecord{static_cast<uint16_t>(nameID), kFontMicrosoftPlatform,
                                 kFontMicrosoftStandardScript, kUSEnglish, std::move(*bytes)});
  };
  add(kFontFamilyName, family);
  add(kFontStyleName, style);
  add(kFontFullName, full);
  add(kFontPostscriptName, postScript);
  return records;
}

}  // namespace platform::ats
