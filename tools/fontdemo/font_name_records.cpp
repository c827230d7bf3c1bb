/*
 * Finds the font's position in the plugin's font list by its ID, then reads its name records by
 * that position into plain structs, one for each record the list gives.
 */
#include "font_name_records.h"

#include <stdexcept>

#include "catalogue_walk.h"

namespace fontdemo {

std::vector<NameRecordText> fontNameRecords(host::Runtime& runtime, int32_t fontID) {
  host::Object list = runtime.create("ATSFontListVXN");
  int32_t index = -1;
  // Ends as soon as index is set; -1 marks a font not found.
  for (int32_t i = 0; i < list.get("Count").asInteger() && index < 0; ++i) {
    if (list.call("FontID", {i}).asInteger() == fontID) index = i;
  }
  if (index < 0) throw std::runtime_error("the font is not one of ATSUI's fonts");
  std::vector<NameRecordText> records;
  const int32_t count = list.call("FontNameCount", {index}).asInteger();
  for (int32_t n = 0; n < count; ++n) {
    host::Object record = list.call("FontName", {index, n}).asObject();
    // A nil record is skipped, so the result can be shorter than count.
    if (record.isNil()) continue;
    records.push_back({record.get("NameCode").asInteger(), record.get("PlatformCode").asInteger(),
                       record.get("ScriptCode").asInteger(), record.get("LanguageCode").asInteger(),
                       textOf(record.get("Name"))});
  }
  return records;
}

}  // namespace fontdemo
