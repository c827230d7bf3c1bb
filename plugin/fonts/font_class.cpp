// ATSFontVXN: one font of the catalogue. The font belongs to the font
// services; the object only carries its reference.
#include <ApplicationServices/ApplicationServices.h>

#include "bridge/class_table.h"
#include "bridge/host_services.h"
#include "bridge/wrapper_block.h"
#include "fonts/font_metrics_class.h"
#include "fonts/font_objects.h"
#include "fonts/font_settings_members.h"
#include "support/runtime_services.h"
#include "support/string_builders.h"

namespace {

using FontNameQuery = OSStatus (*)(ATSFontRef, ATSOptionFlags, CFStringRef*);
using FontMetricsQuery = OSStatus (*)(ATSFontRef, ATSOptionFlags, ATSFontMetrics*);

// Finds the block without touching Lasterror; a member that reports a status wraps this in
// BeginCall itself.
WrapperBlock* Font(REALobject instance) {
  return Wrapper(instance, FontClass);
}

// Nothing is given back here, whatever Release holds, so other objects that carry the same
// reference are not affected when this one goes.
void FontDestructor(REALobject) {}

// The call answers the generation itself and no status, so BeginCall is left out and Lasterror
// keeps the status of the member called before.
int32_t RBFontGenerationCount(REALobject instance, int32_t) {
  return static_cast<int32_t>(ATSFontGetGeneration(Font(instance)->Handle));
}

// Shared by both name getters, which differ only in the query they pass. The result is nil when
// the query fails, and Lasterror then tells why.
REALstring FontNameString(REALobject instance, FontNameQuery query) {
  WrapperBlock* font = BeginCall(Font(instance));
  CFStringRef name = nullptr;
  const OSStatus status = query(font->Handle, kATSOptionFlagsDefault, &name);
  // The status is stored before the conversion, so Lasterror speaks of the query alone and not of
  // whether a host string could be made.
  font->Lasterror = status;
  REALstring result = status == noErr ? CFString2RBString(name) : nullptr;
  // The query hands over a reference that the caller owns. It is released after the conversion has
  // read it, and on the failure path too if a string was stored.
  if (name != nullptr) CFRelease(name);
  return result;
}

// A property getter that still writes Lasterror: a program that wants the status of an earlier
// call must read it before it reads Name.
REALstring RBFontName(REALobject instance, int32_t) {
  return FontNameString(instance, ATSFontGetName);
}

REALstring RBFontPostscriptName(REALobject instance, int32_t) {
  return FontNameString(instance, ATSFontGetPostScriptName);
}

// The specification lives on the stack and is read only after noErr; on any other status the
// program gets nil and finds the reason in Lasterror.
REALfolderItem RBFontFile(REALobject instance) {
  WrapperBlock* font = BeginCall(Font(instance));
  FSSpec spec{};
  const OSStatus status = ATSFontGetFileSpecification(font->Handle, &spec);
  font->Lasterror = status;
  return status == noErr ? REALFolderItemFromFSSpec(&spec) : nullptr;
}

// Fills a temporary record through the query, then lets NewATSFontMetricsVXN copy it into a new
// object. The options go to the font services bit for bit.
REALobject FontMetricsObject(REALobject instance, int32_t options, FontMetricsQuery query) {
  WrapperBlock* font = BeginCall(Font(instance));
  auto* record = static_cast<ATSFontMetrics*>(AllocateClearMemory(sizeof(ATSFontMetrics)));
  // Lasterror stays at kNoServiceCall here, which lets the program tell want of memory from a
  // refusal by the font services.
  if (record == nullptr) return nullptr;
  const OSStatus status = query(font->Handle, static_cast<ATSOptionFlags>(options), record);
  font->Lasterror = status;
  REALobject result = status == noErr ? NewATSFontMetricsVXN(record) : nullptr;
  // The object has its own copy of the record, so the buffer is freed on success and failure
  // alike. A nil result with Lasterror at noErr means that the object could not be made.
  FreeMemoryNow(record);
  return result;
}

REALobject rbATSFontGetVerticalMetrics(REALobject instance, int32_t options) {
  return FontMetricsObject(instance, options, ATSFontGetVerticalMetrics);
}

REALobject rbATSFontGetHorizontalMetrics(REALobject instance, int32_t options) {
  return FontMetricsObject(instance, options, ATSFontGetHorizontalMetrics);
}

// Handle, Lasterror and Release are direct fields of the block, while the other three run a getter
// on each read. A value written to Handle is therefore what the next member sends to the font
// services.
REALproperty FontProperties[] = {
    HandleProperty(),
    GetterProperty("GenerationCount", "Integer", RBFontGenerationCount),
    GetterProperty("Name", "string", RBFontName),
    GetterProperty("PostscriptName", "string", RBFontPostscriptName),
    LasterrorProperty(),
    ReleaseProperty(),
};

// Each declaration must agree with the C++ signature beside it: integer is int32_t, boolean is
// uint8_t, and byref double is double*. A change to one side needs the same change to the other.
REALmethodDefinition FontMethods[] = {
    MethodRecord("File as folderitem", RBFontFile),
    MethodRecord("VerticalMetrics(Optionflags as integer = 0) as ATSFontMetricsVXN",
                 rbATSFontGetVerticalMetrics),
    MethodRecord("HorizontalMetrics(Optionflags as integer = 0) as ATSFontMetricsVXN",
                 rbATSFontGetHorizontalMetrics),

    // Added after the published members, which keep their records.
    MethodRecord("VariationCount as integer", font_settings_members::VariationCount),
    MethodRecord("VariationAxis(index as integer, byref minimum as double, byref defaultValue as "
                 "double, byref maximum as double) as string",
                 font_settings_members::VariationAxis),
    MethodRecord("VariationNameCode(axis as string) as integer",
                 font_settings_members::VariationNameCode),
    MethodRecord("InstanceCount as integer", font_settings_members::InstanceCount),
    MethodRecord("InstanceValue(index as integer, axis as string) as double",
                 font_settings_members::InstanceValue),
    MethodRecord("InstanceNameCode(index as integer) as integer",
                 font_settings_members::InstanceNameCode),
    MethodRecord("FeatureTypeCount as integer", font_settings_members::FeatureTypeCount),
    MethodRecord("FeatureType(index as integer) as integer", font_settings_members::FeatureType),
    MethodRecord("FeatureSelectorCount(featureType as integer) as integer",
                 font_settings_members::FeatureSelectorCount),
    MethodRecord("FeatureSelector(featureType as integer, index as integer) as integer",
                 font_settings_members::FeatureSelector),
    MethodRecord("FeatureSelectorIsDefault(featureType as integer, index as integer) as boolean",
                 font_settings_members::FeatureSelectorIsDefault),
    MethodRecord("FeatureIsExclusive(featureType as integer) as boolean",
                 font_settings_members::FeatureIsExclusive),
    MethodRecord("FeatureNameCode(featureType as integer, selector as integer) as integer",
                 font_settings_members::FeatureNameCode),
};

// The size given here reserves the WrapperBlock in each instance, the block that Font and
// NewATSFontVXN reach.
REALclassDefinition MakeFontClass() {
  REALclassDefinition definition = REALPlainClass("ATSFontVXN", kWrapperBlockSize);
  definition.destructor = FontDestructor;
  SetProperties(definition, FontProperties);
  SetMethods(definition, FontMethods);
  return definition;
}

}  // namespace

// Built during static initialization. FontProperties and FontMethods must stay above it, because
// objects in one source file are initialized in the order of their definitions.
REALclassDefinition FontClass = MakeFontClass();

// The class is looked up by name, so the string must match the one in MakeFontClass. Reference 0
// is turned away before an object is made, and Handle and Release are filled in before the caller
// sees the object.
REALobject NewATSFontVXN(ATSFontRef font, bool release) {
  if (font == kATSFontRefUnspecified) return nullptr;
  REALobject instance = REALnewInstance("ATSFontVXN");
  if (instance == nullptr) return nullptr;
  WrapperBlock* block = NewWrapper(instance);
  block->Handle = font;
  block->Release = release;
  return instance;
}
