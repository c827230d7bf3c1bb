/*
 * Gathers a face's details in order of dependence: the Mac character map feeds the horizontal
 * metrics, and those feed the vertical ones.
 */
#include "ats/face_details.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include "ats/derived_names.h"
#include "ats/face_metrics.h"

namespace platform::ats {
namespace {

bool hasNameTable(FT_Face face) {
  FT_ULong length = 0;
  // A null buffer with length 0 copies nothing and only asks for the table's size, so success
  // means it exists.
  return FT_Load_Sfnt_Table(face, TTAG_name, 0, nullptr, &length) == 0;
}

}  // namespace

FaceDetails readFaceDetails(FT_Face face, const std::string& path) {
  FaceDetails details;
  details.names = hasNameTable(face) ? readNameRecords(face) : derivedNameRecords(face, path);
  details.macCharacters = readMacCharacterMap(face);
  details.horizontal = horizontalMetrics(face, details.macCharacters.get());
  details.vertical = verticalMetrics(face, details.horizontal);
  return details;
}

}  // namespace platform::ats
