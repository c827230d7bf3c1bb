// The global methods over ATSUI's name tables: a font from one of its names,
// and a name of a font.
#include <ApplicationServices/ApplicationServices.h>

#include <algorithm>

#include "fonts/font_name_class.h"
#include "fonts/font_name_text.h"
#include "fonts/global_functions.h"
#include "support/runtime_services.h"
#include "support/string_views.h"

// The name bytes go as the host string holds them; matching them to the
// encoding the codes imply is the program's business.
int32_t FindFontFromName(REALstring name, int32_t code, int32_t platform, int32_t script,
                         int32_t language) {
  rbData bytes(name);
  ATSUFontID font = 0;
  const OSStatus status = ATSUFindFontFromName(
      bytes.data, static_cast<ByteCount>(bytes.length), static_cast<FontNameCode>(code),
      static_cast<FontPlatformCode>(platform), static_cast<FontScriptCode>(script),
      static_cast<FontLanguageCode>(language), &font);
  return status == noErr ? static_cast<int32_t>(font) : 0;
}

// The text is read in the encoding of the codes asked for, not those of the
// record found.
REALstring ATSUFindFontNameVXN(int32_t fontID, int32_t code, int32_t platform, int32_t script,
                               int32_t language) {
  const auto font = static_cast<ATSUFontID>(fontID);
  const auto nameCode = static_cast<FontNameCode>(code);
  const auto namePlatform = static_cast<FontPlatformCode>(platform);
  const auto nameScript = static_cast<FontScriptCode>(script);
  const auto nameLanguage = static_cast<FontLanguageCode>(language);
  ByteCount length = 0;
  if (ATSUFindFontName(font, nameCode, namePlatform, nameScript, nameLanguage, 0, nullptr, &length,
                       nullptr) != noErr) {
    return nullptr;
  }
  const ByteCount capacity = length;
  auto* buffer = static_cast<char*>(AllocateClearMemory(static_cast<int64_t>(capacity) + 10));
  if (buffer == nullptr) return nullptr;
  REALstring result = nullptr;
  if (ATSUFindFontName(font, nameCode, namePlatform, nameScript, nameLanguage, capacity, buffer,
                       &length, nullptr) == noErr) {
    const int32_t encoding = FindEncoding(platform, script, language);
    // The actual length may exceed what the buffer received.
    result =
        FontNameRecordString(buffer, std::min(length, capacity), static_cast<uint32_t>(encoding));
  }
  FreeMemoryNow(buffer);
  return result;
}
