// ATSFontNameVXN: one name record of a font, and the rule that decides the
// text encoding of a record's bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bridge/plugin_records.h"

// The instance data block; the host reads and writes every field itself.
struct FontNameBlock {
  REALstring Name;  // holds one reference, or nil
  int32_t NameCode;
  int32_t PlatformCode;
  int32_t ScriptCode;
  int32_t LanguageCode;
};
static_assert(offsetof(FontNameBlock, NameCode) == 4 &&
                  offsetof(FontNameBlock, PlatformCode) == 8 &&
                  offsetof(FontNameBlock, ScriptCode) == 12 &&
                  offsetof(FontNameBlock, LanguageCode) == 16 && sizeof(FontNameBlock) == 20,
              "the name record's block layout");

// The text encoding in which a name record of these codes is read: Unicode
// for the Unicode and Microsoft platforms, the Mac encoding of the script and
// language for the Macintosh platform, raw bytes otherwise.
int32_t FindEncoding(int32_t platform, int32_t script, int32_t language);
