// Where a table of an sfnt font lies in its data, from the table directory,
// for the tables whose bounds FreeType does not check against each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::ats {

// Big-endian fields of bytes; 0 for a field that does not lie within them.
class BigEndianFields {
 public:
  explicit BigEndianFields(std::string_view bytes) : bytes_(bytes) {}
  uint16_t u16(size_t offset) const;
  uint32_t u32(size_t offset) const;

 private:
  std::string_view bytes_;
};

struct TableExtent {
  uint32_t offset = 0;  // in the font's data (the collection's, for a face of one)
  uint32_t length = 0;
};

// The table of the face, its length cut where the next table starts and where
// the data ends; nullopt when the face has no such table.
std::optional<TableExtent> tableExtent(FT_Face face, FT_ULong tag);

}  // namespace platform::ats
