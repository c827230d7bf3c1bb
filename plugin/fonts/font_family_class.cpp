// ATSFontFamilyVXN: one font family of the catalogue. The family belongs to
// the font services; the object only carries its reference.
#include <ApplicationServices/ApplicationServices.h>

#include "bridge/class_table.h"
#include "bridge/host_services.h"
#include "bridge/wrapper_block.h"
#include "fonts/font_objects.h"
#include "support/runtime_services.h"
#include "support/string_builders.h"

namespace {

WrapperBlock* Family(REALobject instance) {
  return Wrapper(instance, FontFamilyClass);
}

// Nothing is released here, although NewATSFontFamilyVXN sets the Release flag to true.
void FontFamilyDestructor(REALobject) {}

REALstring RBQuickDrawName(REALobject instance, int32_t) {
  WrapperBlock* family = BeginCall(Family(instance));
  Str255 name = {0};
  const OSStatus status = ATSFontFamilyGetQuickDrawName(family->Handle, name);
  family->Lasterror = status;
  if (status != noErr) return nullptr;
  // The name is a Pascal string: for "Geneva", name[0] is 6 and the text is the six bytes from
  // name + 1. Those bytes carry no encoding of their own, so the family's encoding is asked for as
  // well.
  return REALBuildUnicodeString(name + 1, name[0], ATSFontFamilyGetEncoding(family->Handle));
}

// Gives a CFStringVXN object where the font class's Name gives a host string, hence the different
// type in the property table.
REALobject FontFamilyName(REALobject instance, int32_t) {
  WrapperBlock* family = BeginCall(Family(instance));
  CFStringRef name = nullptr;
  const OSStatus status = ATSFontFamilyGetName(family->Handle, kATSOptionFlagsDefault, &name);
  family->Lasterror = status;
  REALobject result = status == noErr ? NewCFObjectVXN(name, "CFStringVXN") : nullptr;
  // The reference that came from the query is released here on success and failure alike, after
  // the object has been made from it.
  if (name != nullptr) CFRelease(name);
  return result;
}

int32_t FontFamilyEncoding(REALobject instance, int32_t) {
  WrapperBlock* family = Family(instance);
  // The encoding call returns no status, so an earlier error is cleared to 0 and not replaced by
  // kNoServiceCall, which would say that no call was made.
  family->Lasterror = 0;
  return static_cast<int32_t>(ATSFontFamilyGetEncoding(family->Handle));
}

// Resets Lasterror to 0, whereas the font class's GenerationCount leaves it alone.
int32_t FontFamilyGenerationCount(REALobject instance, int32_t) {
  WrapperBlock* family = Family(instance);
  family->Lasterror = 0;
  return static_cast<int32_t>(ATSFontFamilyGetGeneration(family->Handle));
}

// The Font Manager numbers families and styles in 16 bits; only the low bits
// of Handle and of the style reach it.
REALobject rbFMGetFontFromFontFamilyInstance(REALobject instance, int32_t quickDrawStyle) {
  WrapperBlock* family = BeginCall(Family(instance));
  FMFont font = 0;
  // Receives the style that the font found already has. It is not passed on, so the caller cannot
  // tell which part of the requested style the font lacks.
  FMFontStyle intrinsicStyle = 0;
  // For example, a Handle of 0x00012345 reaches the Font Manager as family 0x2345, and a style of
  // 1 stays 1.
  const OSStatus status = FMGetFontFromFontFamilyInstance(
      static_cast<FMFontFamily>(family->Handle & 0xFFFF),
      static_cast<FMFontStyle>(quickDrawStyle & 0xFFFF), &font, &intrinsicStyle);
  if (status != noErr) return nullptr;
  // The Font Manager's font is a different kind of reference from the one ATSFontVXN carries, so
  // it has to be translated, and that can fail even after a successful lookup.
  const ATSFontRef fontRef = FMGetATSFontRefFromFont(font);
  if (fontRef == kATSFontRefUnspecified) return nullptr;
  return NewATSFontVXN(fontRef, false);
}

REALproperty FontFamilyProperties[] = {
    HandleProperty(),
    LasterrorProperty(),
    ReleaseProperty(),
    GetterProperty("QuickDrawName", "String", RBQuickDrawName),
    GetterProperty("Name", "CFStringVXN", FontFamilyName),
    GetterProperty("Encoding", "integer", FontFamilyEncoding),
    GetterProperty("GenerationCount", "integer", FontFamilyGenerationCount),
};

REALmethodDefinition FontFamilyMethods[] = {
    MethodRecord("Font(QuickDrawStyle as integer) as ATSFontVXN",
                 rbFMGetFontFromFontFamilyInstance),
};

REALclassDefinition MakeFontFamilyClass() {
  REALclassDefinition definition = REALPlainClass("ATSFontFamilyVXN", kWrapperBlockSize);
  definition.destructor = FontFamilyDestructor;
  SetProperties(definition, FontFamilyProperties);
  SetMethods(definition, FontFamilyMethods);
  return definition;
}

}  // namespace

// Family reads forSystemUse back from this very record, so the host must be given this object and
// not a copy.
REALclassDefinition FontFamilyClass = MakeFontFamilyClass();

// Taking a single argument lets this function serve directly as the wrap function of FindByName
// and as the factory of the family iterator.
REALobject NewATSFontFamilyVXN(ATSFontFamilyRef family) {
  if (family == kATSFontFamilyRefUnspecified) return nullptr;
  REALobject instance = REALnewInstance("ATSFontFamilyVXN");
  if (instance == nullptr) return nullptr;
  WrapperBlock* block = NewWrapper(instance);
  // Stored as a plain number; no conversion through HandleOf is needed because the reference is
  // not a pointer.
  block->Handle = family;
  block->Release = true;
  return instance;
}
