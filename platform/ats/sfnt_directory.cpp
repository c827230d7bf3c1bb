/*
 * Finds where a table lies in a font's data by reading the table directory itself, and trims the
 * length to what can belong to that table. Reads that fail give empty bytes, which BigEndianFields
 * turns into zeros, so a broken directory ends as one with no tables and needs no error paths of
 * its own.
 */
#include "ats/sfnt_directory.h"

#include <algorithm>
#include <string>

#include FT_TRUETYPE_TABLES_H

namespace platform::ats {
namespace {

constexpr size_t kDirectoryHeaderBytes = 12;
constexpr size_t kDirectoryEntryBytes = 16;

// Bytes of the face's data (the whole file), empty when they are not there.
std::string dataBytes(FT_Face face, FT_Long offset, FT_ULong length) {
  std::string bytes(length, '\0');
  if (length == 0 ||
      FT_Load_Sfnt_Table(face, 0, offset, reinterpret_cast<FT_Byte*>(bytes.data()), &length) != 0) {
    return {};
  }
  return bytes;
}

// Where the face's table directory starts: after the collection header for
// a face of a collection.
uint32_t directoryOffset(FT_Face face) {
  const std::string header = dataBytes(face, 0, kDirectoryHeaderBytes);
  if (header.compare(0, 4, "ttcf") != 0) return 0;
  // The low 16 bits pick the face and the higher ones a named instance: 0x20001 is face 1, whose
  // offset is stored at byte 16.
  const auto index = static_cast<uint32_t>(face->face_index & 0xFFFF);
  const std::string entry = dataBytes(face, 12 + 4 * static_cast<FT_Long>(index), 4);
  return BigEndianFields(entry).u32(0);
}

}  // namespace

uint16_t BigEndianFields::u16(size_t offset) const {
  // Comparing the offset first keeps the subtraction from wrapping. With 5 bytes, offset 4 leaves
  // one byte and gives 0.
  if (offset > bytes_.size() || bytes_.size() - offset < 2) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes_[offset]) << 8 |
                               static_cast<uint8_t>(bytes_[offset + 1]));
}

uint32_t BigEndianFields::u32(size_t offset) const {
  if (offset > bytes_.size() || bytes_.size() - offset < 4) return 0;
  return uint32_t{u16(offset)} << 16 | u16(offset + 2);
}

std::optional<TableExtent> tableExtent(FT_Face face, FT_ULong tag) {
  if (!FT_IS_SFNT(face)) return std::nullopt;
  FT_ULong dataLength = 0;
  if (FT_Load_Sfnt_Table(face, 0, 0, nullptr, &dataLength) != 0) return std::nullopt;
  const uint32_t start = directoryOffset(face);
  const uint32_t tables = BigEndianFields(dataBytes(face, start, kDirectoryHeaderBytes)).u16(4);
  const std::string entries = dataBytes(face, static_cast<FT_Long>(start + kDirectoryHeaderBytes),
                                        kDirectoryEntryBytes * tables);
  const BigEndianFields fields(entries);
  std::optional<TableExtent> found;
  for (size_t entry = 0; entry < tables; ++entry) {
    if (fields.u32(entry * kDirectoryEntryBytes) != tag) continue;
    found = TableExtent{fields.u32(entry * kDirectoryEntryBytes + 8),
                        fields.u32(entry * kDirectoryEntryBytes + 12)};
    break;
  }
  // Past this check the end lies beyond the offset, so the length below cannot go negative.
  if (!found || found->offset >= dataLength) return std::nullopt;
  // Summed in 64 bits, as two 32-bit values from the file could wrap.
  uint64_t end = std::min<uint64_t>(uint64_t{found->offset} + found->length, dataLength);
  for (size_t entry = 0; entry < tables; ++entry) {
    const uint32_t other = fields.u32(entry * kDirectoryEntryBytes + 8);
    // Given data of 4000 bytes, a table at 1000 claiming 5000 ends at 4000, then at 1800 if
    // another starts there, leaving 800. Tables at the same offset are passed over, the table
    // itself among them.
    if (other > found->offset) end = std::min<uint64_t>(end, other);
  }
  found->length = static_cast<uint32_t>(end - found->offset);
  return found;
}

}  // namespace platform::ats
