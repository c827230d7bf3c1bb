/*
 * Describes the name record class to the host and decides how the bytes of a name are read. The
 * host handles the fields directly by their offsets, so the only code run for an object is the
 * destructor, which gives up its string. FindEncoding needs no object: programs call it as a
 * shared method, and the font list and the global name lookup use it before they build a string.
 */
#include "fonts/font_name_class.h"

#include <ApplicationServices/ApplicationServices.h>

#include "bridge/class_records.h"
#include "bridge/class_table.h"
#include "bridge/host_services.h"

namespace {

FontNameBlock* FontName(REALobject instance) {
  return REALGetClassData<FontNameBlock>(instance, ATSUFontNameClass);
}

// Gives up the one reference that Name holds. Name is nil when the record was empty or the object
// was never filled.
void ATSUFontNameDestructor(REALobject instance) {
  FontNameBlock* name = FontName(instance);
  if (name->Name == nullptr) return;
  REALUnlockString(name->Name);
  name->Name = nullptr;
}

REALproperty FontNameProperties[] = {
    DirectProperty("Name", "String", offsetof(FontNameBlock, Name)),
    DirectProperty("NameCode", "Integer", offsetof(FontNameBlock, NameCode)),
    DirectProperty("PlatformCode", "Integer", offsetof(FontNameBlock, PlatformCode)),
    DirectProperty("ScriptCode", "Integer", offsetof(FontNameBlock, ScriptCode)),
    DirectProperty("LanguageCode", "Integer", offsetof(FontNameBlock, LanguageCode)),
};

REALmethodDefinition FontNameSharedMethods[] = {
    MethodRecord(
        "FindEncoding(platform as integer, script as integer, language as integer) as integer",
        FindEncoding),
};

REALclassDefinition MakeFontNameClass() {
  REALclassDefinition definition =
      REALPlainClass("ATSFontNameVXN", sizeof(FontNameBlock), /*flags=*/4);
  definition.destructor = ATSUFontNameDestructor;
  SetProperties(definition, FontNameProperties);
  SetSharedMethods(definition, FontNameSharedMethods);
  return definition;
}

}  // namespace

REALclassDefinition ATSUFontNameClass = MakeFontNameClass();

int32_t FindEncoding(int32_t platform, int32_t script, int32_t language) {
  switch (platform) {
    case kFontUnicodePlatform:
    case kFontMicrosoftPlatform:
      return kTextEncodingUnicodeDefault;
    case kFontMacintoshPlatform: {
      // Only the low 16 bits are a Mac script or language code.
      TextEncoding encoding = 0;
      // The mask drops the high half of each code: 0x00010001 is looked up as 1. A pair of codes
      // that the Text Encoding Converter cannot map falls back to Mac Roman, so Macintosh names
      // always get some encoding.
      const OSStatus status = GetTextEncodingFromScriptInfo(
          static_cast<ScriptCode>(script & 0xFFFF), static_cast<LangCode>(language & 0xFFFF),
          kTextRegionDontCare, &encoding);
      return status == noErr ? static_cast<int32_t>(encoding) : kTextEncodingMacRoman;
    }
    default:
      return kTextEncodingUnknown;
  }
}
