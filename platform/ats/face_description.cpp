/*
 * Builds the description of a face that the catalogue keeps: its names, QuickDraw name, style, and
 * whether it maps characters. Each name is taken from the name records or from FreeType's own
 * data, with further fallbacks when the first source is empty. describeFace fills the fields in an
 * order that matters, because later names are built from earlier ones. The cache checks some of
 * the same rules when it reads a face back.
 */
#include "ats/face_description.h"

#include <algorithm>

#include <TextEncodingConversion.h>

#include "ats/mac_character_map.h"
#include "ats/quickdraw_style.h"

namespace platform::ats {
namespace {

constexpr uint16_t kFamilyNameID = 1, kStyleNameID = 2, kUniqueNameID = 3, kFullNameID = 4,
                   kPostScriptNameID = 6;
constexpr size_t kQuickDrawNameMax = 255;

std::u16string fromLatin1(const char* text) {
  std::u16string units;
  for (; text != nullptr && *text != '\0'; ++text) {
    // Through unsigned char, so that 0xE9 becomes U+00E9 and is not sign-extended to 0xFFE9 where
    // char is signed.
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
  }
  return units;
}

std::string leafName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The full name comes first, a rule the face cache checks. Then follow the other full and unique
// names in record order, without empty ones and repeats.
std::vector<std::u16string> lookupNamesOf(const std::vector<NameRecord>& records,
                                          const std::u16string& fullName) {
  std::vector<std::u16string> names{fullName};
  for (const NameRecord& record : records) {
    if (record.nameID != kFullNameID && record.nameID != kUniqueNameID) continue;
    std::optional<std::u16string> text = decodeName(record);
    if (text && !text->empty() && std::find(names.begin(), names.end(), *text) == names.end()) {
      names.push_back(std::move(*text));
    }
  }
  return names;
}

std::string toMacRoman(const std::u16string& text) {
  const auto convertUnits = [](std::u16string_view units) {
    // The converter takes bytes, so the length is twice the number of units.
    return platform::encodings::convert(
        std::string_view(reinterpret_cast<const char*>(units.data()), units.size() * 2),
        kTextEncodingUnicodeDefault, kTextEncodingMacRoman);
  };
  if (std::optional<std::string> whole = convertUnits(text)) return *whole;
  // Characters that MacRoman lacks become '?', as QuickDraw showed them.
  std::string bytes;
  // The whole text did not convert, so each character is tried alone. A surrogate pair is
  // converted as one character and so gives one '?', not two.
  for (size_t i = 0; i < text.size(); ++i) {
    const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] < 0xDC00;
    std::optional<std::string> one =
        convertUnits(std::u16string_view(text).substr(i, pair ? 2 : 1));
    bytes += one ? *one : std::string("?");
    if (pair) ++i;
  }
  return bytes;
}

// The Mac-platform family record when the face has one (QuickDraw read that),
// else the family name in MacRoman.
void setQuickDrawName(const std::vector<NameRecord>& records, FaceDescription& face) {
  const NameRecord* mac = nullptr;
  for (const NameRecord& record : records) {
    if (record.nameID != kFamilyNameID || record.platform != kFontMacintoshPlatform) continue;
    // The first Mac record is taken, and a Roman one replaces it only if it is not Roman itself.
    // Among several Roman records the first wins.
    if (mac == nullptr || (record.script == kFontRomanScript && mac->script != kFontRomanScript)) {
      mac = &record;
    }
  }
  if (mac != nullptr && !mac->bytes.empty()) {
    face.quickDrawName = mac->bytes;
    face.quickDrawEncoding = macRecordEncoding(*mac);
  } else {
    face.quickDrawName = toMacRoman(face.familyName);
    face.quickDrawEncoding = kTextEncodingMacRoman;
  }
  // The limit is in bytes, and the face cache refuses a face whose name is longer.
  if (face.quickDrawName.size() > kQuickDrawNameMax) face.quickDrawName.resize(kQuickDrawNameMax);
}

}  // namespace

bool FaceDescription::usableByATSUI() const {
  const auto isPrivate = [](const std::u16string& name) {
    // Names that begin with '.' or '%' mark a font as private; either the family or the full name
    // is enough to leave it out.
    return !name.empty() && (name[0] == u'.' || name[0] == u'%');
  };
  return mapsCharacters && !isPrivate(familyName) && !isPrivate(fullName);
}

FaceDescription describeFace(FT_Face face, const std::vector<NameRecord>& names,
                             const std::string& path) {
  FaceDescription description;
  const std::string fallbackName = path.empty() ? "Untitled" : leafName(path);

  // Worked out first because the family name may fall back on it. fromLatin1 turns a null result
  // into an empty name.
  description.postScriptName = fromLatin1(FT_Get_Postscript_Name(face));
  // FreeType reads only the Windows English and Mac Roman records; a face
  // that gives its PostScript name in others (a Mac Greek font) has it too.
  if (description.postScriptName.empty()) {
    description.postScriptName = preferredName(names, kPostScriptNameID);
  }
  description.familyName = preferredName(names, kFamilyNameID);
  if (description.familyName.empty()) description.familyName = fromLatin1(face->family_name);
  if (description.familyName.empty()) description.familyName = description.postScriptName;
  if (description.familyName.empty()) description.familyName = fromLatin1(fallbackName.c_str());
  description.styleName = preferredName(names, kStyleNameID);
  if (description.styleName.empty()) description.styleName = fromLatin1(face->style_name);
  description.fullName = preferredName(names, kFullNameID);
  if (description.fullName.empty()) {
    // Family "Example" with style "Bold" gives "Example Bold"; without a style the family name
    // stands alone.
    description.fullName = description.familyName;
    if (!description.styleName.empty()) description.fullName += u' ' + description.styleName;
  }
  // Needs the final full name, as setQuickDrawName needs the final family name, so both come after
  // the fallbacks.
  description.lookupNames = lookupNamesOf(names, description.fullName);
  setQuickDrawName(names, description);

  description.style = intrinsicStyle(face);
  description.mapsCharacters = mapsCharacters(face);
  description.nameKeys = keysOf(names);
  return description;
}

}  // namespace platform::ats
