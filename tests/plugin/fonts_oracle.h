// What fontconfig and FreeType say about the pinned fonts, read directly, so
// that the plugin's answers can be compared with them.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oracle {

// One face of the current fontconfig configuration.
struct Face {
  std::string file;
  int index = 0;
  std::string families;  // every family name fontconfig gives, in its order
  std::string postscriptName;
};

std::vector<Face> catalogueFaces();
// The distinct family lists of the faces: fontconfig's count of families.
size_t familyCount();
// The faces' family names (name code 1) in English.
std::set<std::string> familyNames();

// One record of a face's name table, bytes as stored.
struct NameRecord {
  uint32_t nameCode = 0;
  uint32_t platform = 0;
  uint32_t script = 0;
  uint32_t language = 0;
  std::string bytes;
};

std::vector<NameRecord> nameRecords(const std::string& file, int index = 0);

// The record's text in UTF-8 where its codes say how to read it: UTF-16BE for
// the Unicode and Microsoft platforms, MacRoman for Macintosh Roman.
std::optional<std::string> decodedText(const NameRecord& record);

// The name of that code in English: Microsoft US English, else Mac English.
std::string englishName(const std::string& file, uint32_t nameCode, int index = 0);
std::string postscriptName(const std::string& file, int index = 0);

// Horizontal metrics from the face's tables, as fractions of the em square:
// hhea for ascent, descent, line gap, widest advance and side bearings, OS/2
// for the average width and the cap and x heights, post for the slant and the
// underline.
struct Metrics {
  float ascent, descent, leading, avgAdvanceWidth, maxAdvanceWidth, minLeftSideBearing,
      minRightSideBearing, capHeight, xHeight, italicAngle, underlinePosition, underlineThickness;
};
Metrics horizontalMetrics(const std::string& file, int index = 0);

// Text as UTF-16 big-endian bytes, as Unicode name records store it.
std::string utf16BigEndian(const std::string& utf8);

}  // namespace oracle
