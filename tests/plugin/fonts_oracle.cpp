/*
 * Lists the installed faces through fontconfig and reads their names and metrics with FreeType, so
 * that expected values never pass through the plugin. The file path and index in each listed face
 * are the keys for the other queries. English names are picked from the raw name records and
 * decoded with iconv. Each FreeType query opens the face anew and copies its results out before
 * closing it, so no FreeType state is shared between calls. A file that cannot be opened, text
 * that cannot be converted, or a missing English name or metrics table throws; an absent
 * PostScript name gives an empty string.
 */
#include "fonts_oracle.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H

#include <iconv.h>

#include <memory>
#include <stdexcept>

namespace oracle {
namespace {

constexpr uint32_t kFamilyNameCode = 1;

// Gives the first value of the property, or an empty string when the pattern has none. The text
// belongs to the pattern, so it is copied before the caller destroys the font set.
std::string fcString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(value);
}

// One FreeType face for the length of a query.
class OpenFace {
 public:
  OpenFace(const std::string& file, int index) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType");
    if (FT_New_Face(library_, file.c_str(), index, &face_) != 0) {
      // The destructor does not run when a constructor throws, so the library has to be released
      // by hand here.
      FT_Done_FreeType(library_);
      throw std::runtime_error("cannot open " + file);
    }
  }
  ~OpenFace() {
    // The face goes first: closing the library also frees the faces still open in it, and the face
    // handle would then be dangling.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  // A copy would hold the same two handles and release them a second time.
  OpenFace(const OpenFace&) = delete;
  OpenFace& operator=(const OpenFace&) = delete;
  FT_Face get() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// The buffer allows four output bytes for each input byte plus four, enough for the conversions
// used here. Turning "C059" into UTF-16BE starts with 20 bytes, leaves 12 unused and returns 8.
std::string convert(const std::string& bytes, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  // iconv_open reports failure with -1 cast to its handle type, so a test for null would miss it.
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv");
  std::string out(bytes.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outAt = out.data();
  size_t outLeft = out.size();
  const size_t done = iconv(cd, &in, &inLeft, &outAt, &outLeft);
  // The descriptor is closed before the result is checked, so that the throw below does not leak
  // it.
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) throw std::runtime_error("cannot convert name text");
  out.resize(out.size() - outLeft);
  return out;
}

// The top of a character's outline, in font units.
long glyphTop(FT_Face face, FT_ULong character) {
  // Without scaling the metrics come in font units and no character size has to be set first. A
  // glyph that fails to load counts as height 0.
  if (FT_Load_Char(face, character, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return 0;
  return face->glyph->metrics.horiBearingY;
}

// Both sides become floats before the division, as whole numbers would cut the fraction off: 1536
// units in an em of 2048 give 0.75.
float emFraction(FT_Face face, long units) {
  return static_cast<float>(units) / static_cast<float>(face->units_per_EM);
}

}  // namespace

std::vector<Face> catalogueFaces() {
  FcPattern* all = FcPatternCreate();
  // The listed patterns carry only the properties named here, so a field added to Face needs its
  // property added to this set as well.
  FcObjectSet* objects =
      FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_POSTSCRIPT_NAME, nullptr);
  // The null configuration means the current one, and the empty pattern matches every font in it.
  FcFontSet* set = FcFontList(nullptr, all, objects);
  std::vector<Face> faces;
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    Face face;
    FcChar8* value = nullptr;
    face.file = fcString(font, FC_FILE);
    FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
    // A face can have several family names; they are read until fontconfig runs out and joined
    // with commas, so "A" and "A Light" become "A,A Light".
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
      if (n > 0) face.families += ',';
      face.families += reinterpret_cast<const char*>(value);
    }
    face.postscriptName = fcString(font, FC_POSTSCRIPT_NAME);
    faces.push_back(face);
  }
  if (set != nullptr) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(all);
  return faces;
}

size_t familyCount() {
  std::set<std::string> families;
  // Whole lists are compared, not single names: faces listed as "A" and "A,A Light" count as two
  // families.
  for (const Face& face : catalogueFaces()) families.insert(face.families);
  return families.size();
}

std::set<std::string> familyNames() {
  std::set<std::string> names;
  for (const Face& face : catalogueFaces()) {
    names.insert(englishName(face.file, kFamilyNameCode, face.index));
  }
  return names;
}

std::vector<NameRecord> nameRecords(const std::string& file, int index) {
  OpenFace face(file, index);
  std::vector<NameRecord> records;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face.get());
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    // A record that cannot be read is skipped, so the result can be shorter than the count.
    if (FT_Get_Sfnt_Name(face.get(), i, &name) != 0) continue;
    // The stored bytes have no terminator and UTF-16 text contains zero bytes, so the length is
    // passed explicitly. The copy is needed because the face closes on return.
    records.push_back({name.name_id, name.platform_id, name.encoding_id, name.language_id,
                       std::string(reinterpret_cast<const char*>(name.string), name.string_len)});
  }
  return records;
}

std::optional<std::string> decodedText(const NameRecord& record) {
  if (record.platform == 0 || record.platform == 3) {
    return convert(record.bytes, "UTF-16BE", "UTF-8");
  }
  if (record.platform == 1 && record.script == 0 && record.language == 0) {
    return convert(record.bytes, "MACINTOSH", "UTF-8");
  }
  return std::nullopt;
}

std::string englishName(const std::string& file, uint32_t nameCode, int index) {
  std::optional<std::string> mac;
  for (const NameRecord& record : nameRecords(file, index)) {
    if (record.nameCode != nameCode) continue;
    // Microsoft US English wins at once, even when a Macintosh record came earlier. The result can
    // be dereferenced because decodedText returns text for platform 3 or throws.
    if (record.platform == 3 && record.language == 0x409) return *decodedText(record);
    // Only the first Macintosh English record is kept, and it is used once the loop has found no
    // Microsoft one.
    if (record.platform == 1 && record.script == 0 && record.language == 0 && !mac) {
      mac = decodedText(record);
    }
  }
  if (mac) return *mac;
  throw std::runtime_error("no English name " + std::to_string(nameCode) + " in " + file);
}

std::string postscriptName(const std::string& file, int index) {
  OpenFace face(file, index);
  const char* name = FT_Get_Postscript_Name(face.get());
  return name != nullptr ? name : "";
}

Metrics horizontalMetrics(const std::string& file, int index) {
  OpenFace open(file, index);
  FT_Face face = open.get();
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  // All three tables are checked together because the fields below read from each of them without
  // further tests.
  if (hhea == nullptr || os2 == nullptr || post == nullptr) {
    throw std::runtime_error("missing hhea, OS/2 or post in " + file);
  }
  Metrics m;
  m.ascent = emFraction(face, hhea->Ascender);
  m.descent = emFraction(face, hhea->Descender);
  m.leading = emFraction(face, hhea->Line_Gap);
  m.avgAdvanceWidth = emFraction(face, os2->xAvgCharWidth);
  m.maxAdvanceWidth = emFraction(face, hhea->advance_Width_Max);
  m.minLeftSideBearing = emFraction(face, hhea->min_Left_Side_Bearing);
  m.minRightSideBearing = emFraction(face, hhea->min_Right_Side_Bearing);
  // OS/2 tables before version 2 have no heights; the glyphs show them.
  const bool heightsInTable = os2->version >= 2;
  m.capHeight = emFraction(face, heightsInTable ? os2->sCapHeight : glyphTop(face, 'H'));
  m.xHeight = emFraction(face, heightsInTable ? os2->sxHeight : glyphTop(face, 'x'));
  // The angle is a 16.16 fixed-point number of degrees, not a length, so it is divided by 65536
  // and not by the em: -786432 gives -12.
  m.italicAngle = static_cast<float>(post->italicAngle / 65536.0);
  m.underlinePosition = emFraction(face, post->underlinePosition);
  m.underlineThickness = emFraction(face, post->underlineThickness);
  return m;
}

std::string utf16BigEndian(const std::string& utf8) {
  // Naming the byte order keeps a byte order mark out of the result: "A" becomes just 00 41.
  return convert(utf8, "UTF-8", "UTF-16BE");
}

}  // namespace oracle
