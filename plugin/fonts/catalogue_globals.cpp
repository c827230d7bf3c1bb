// The global methods over the font catalogue: its generation and size, and
// lookups of fonts and families by name.
#include <ApplicationServices/ApplicationServices.h>

#include "fonts/font_objects.h"
#include "fonts/global_functions.h"
#include "support/string_builders.h"

namespace {

using NameLookup = UInt32 (*)(CFStringRef, ATSOptionFlags);

// Gives NewATSFontVXN the one-argument shape that FindByName expects from its wrap function.
REALobject NewFont(ATSFontRef font) {
  return NewATSFontVXN(font, false);
}

// Fonts and families are both plain 32-bit references, so one helper serves both. A name that is
// not found yields the unspecified reference, which the wrap functions turn into null.
REALobject FindByName(REALstring name, NameLookup lookup, REALobject (*wrap)(UInt32)) {
  CFStringRef string = RBString2CFString(name);
  if (string == nullptr) return nullptr;
  REALobject result = wrap(lookup(string, kATSOptionFlagsDefault));
  // The string is needed for the lookup alone; the result carries just the number found.
  CFRelease(string);
  return result;
}

}  // namespace

int32_t FontGenerationCount() {
  return static_cast<int32_t>(ATSGetGeneration());
}

// ATSUI's count, not the ATS catalogue's.
int32_t ATSFontCount() {
  ItemCount count = 0;
  // A failed count reads as 0, the same as no fonts.
  return ATSUFontCount(&count) == noErr ? static_cast<int32_t>(count) : 0;
}

REALobject FontByName(REALstring name) {
  return FindByName(name, ATSFontFindFromName, NewFont);
}

REALobject FontByPSName(REALstring name) {
  return FindByName(name, ATSFontFindFromPostScriptName, NewFont);
}

REALobject FontFamily(REALstring name) {
  return FindByName(name, ATSFontFamilyFindFromName, NewATSFontFamilyVXN);
}

// QuickDraw names are Pascal strings with the length in the first byte, so this lookup cannot go
// through FindByName, which passes a CFString.
REALobject FontFamilyQD(REALstring qdname) {
  if (qdname == nullptr) return nullptr;
  Str255 name;
  PutSystemString(name, qdname);
  return NewATSFontFamilyVXN(ATSFontFamilyFindFromQuickDrawName(name));
}
