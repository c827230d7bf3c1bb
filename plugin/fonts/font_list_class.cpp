// ATSFontListVXN: a snapshot of ATSUI's font IDs, and the name records of each
// font as ATSFontNameVXN objects.
#include <ApplicationServices/ApplicationServices.h>

#include <algorithm>
#include <cstddef>

#include "bridge/class_records.h"
#include "bridge/class_table.h"
#include "bridge/host_services.h"
#include "bridge/wrapper_block.h"
#include "fonts/font_name_class.h"
#include "fonts/font_name_text.h"
#include "support/runtime_services.h"

namespace {

struct FontListBlock {
  ATSUFontID* ids;  // the list's own array; null when the list holds no snapshot
  int32_t Count;
  int32_t Lasterror;
};
// The offsets hold only with four-byte pointers: 4 for ids, 4 for Count and 4 for Lasterror make
// 12. The host reaches Count and Lasterror by these offsets, so a moved field must fail the build.
static_assert(offsetof(FontListBlock, Count) == 4 && offsetof(FontListBlock, Lasterror) == 8 &&
                  sizeof(FontListBlock) == 12,
              "the font list's block layout");

FontListBlock* FontList(REALobject instance) {
  return REALGetClassData<FontListBlock>(instance, ATSUFontIDlistClass);
}

// Guards each use of ids[index]. With Count 3, indexes 0 to 2 pass, while -1 and 3 fail. After
// Close, Count is 0 and every index fails.
bool InRange(const FontListBlock* list, int32_t index) {
  return index >= 0 && index < list->Count && list->ids != nullptr;
}

// Also serves as the Close method and as the first step of Update, so it can run several times on
// one object. Resetting both fields keeps a later run from freeing the same array again and makes
// the getters see an empty list.
void ATSUFontIDlistDestructor(REALobject instance) {
  FontListBlock* list = FontList(instance);
  FreeMemoryNow(list->ids);
  list->ids = nullptr;
  list->Count = 0;
}

void Update(REALobject instance) {
  FontListBlock* list = BeginCall(FontList(instance));
  // Frees only the array, not the block, so list stays valid. Because the old snapshot goes first,
  // an Update that fails leaves an empty list with the reason in Lasterror.
  ATSUFontIDlistDestructor(instance);
  ItemCount fonts = 0;
  list->Lasterror = ATSUFontCount(&fonts);
  if (list->Lasterror != noErr) return;
  auto* ids = static_cast<ATSUFontID*>(
      AllocateClearMemory(static_cast<int64_t>(fonts) * static_cast<int64_t>(sizeof(ATSUFontID))));
  if (ids == nullptr) {
    list->Lasterror = kNoServiceCall;
    return;
  }
  ItemCount received = 0;
  // The new array stays in a local variable until this call succeeds, so the block never points to
  // an array that was not filled.
  list->Lasterror = ATSUGetFontIDs(ids, fonts, &received);
  if (list->Lasterror != noErr) {
    FreeMemoryNow(ids);
    return;
  }
  list->ids = ids;
  // The set of fonts can change between the two calls. If 200 were counted and 203 are reported,
  // Count is 200, the size of the array; if 198 are reported, Count is 198 and the tail is unused.
  list->Count = static_cast<int32_t>(std::min(received, fonts));
}

void ATSUFontIDlistConstructor(REALobject instance) {
  Update(instance);
}

// Leaves Lasterror alone, unlike the two methods below; 0 stands for an index outside the
// snapshot.
int32_t GetFontID(REALobject instance, int32_t index) {
  const FontListBlock* list = FontList(instance);
  return InRange(list, index) ? static_cast<int32_t>(list->ids[index]) : 0;
}

// The names are counted live, not taken from the snapshot, so a font that has gone since the last
// Update can give an error here. Lasterror tells that 0 from a font without names.
int32_t GetFontNameCount(REALobject instance, int32_t index) {
  FontListBlock* list = BeginCall(FontList(instance));
  if (!InRange(list, index)) return 0;
  ItemCount names = 0;
  list->Lasterror = ATSUCountFontNames(list->ids[index], &names);
  return list->Lasterror == noErr ? static_cast<int32_t>(names) : 0;
}

REALobject GetFontObject(REALobject instance, int32_t index, int32_t nameIndex) {
  FontListBlock* list = BeginCall(FontList(instance));
  if (!InRange(list, index)) return nullptr;
  const ATSUFontID font = list->ids[index];
  // The name index is not checked here. A negative one turns into a very large unsigned number,
  // and the status of the next call decides.
  const auto record = static_cast<ItemCount>(nameIndex);
  ByteCount length = 0;
  // The first of two calls: without a buffer it reports only the length of the name, which sizes
  // the buffer for the second.
  list->Lasterror =
      ATSUGetIndFontName(font, record, 0, nullptr, &length, nullptr, nullptr, nullptr, nullptr);
  if (list->Lasterror != noErr) return nullptr;
  const ByteCount capacity = length;
  // The ten extra bytes keep the request above zero for an empty name. ATSUI is told only
  // capacity, so it does not write into them.
  auto* buffer = static_cast<char*>(AllocateClearMemory(static_cast<int64_t>(capacity) + 10));
  if (buffer == nullptr) {
    list->Lasterror = kNoServiceCall;
    return nullptr;
  }
  FontNameCode code = 0;
  FontPlatformCode platform = 0;
  FontScriptCode script = 0;
  FontLanguageCode language = 0;
  list->Lasterror = ATSUGetIndFontName(font, record, capacity, buffer, &length, &code, &platform,
                                       &script, &language);
  if (list->Lasterror != noErr) {
    FreeMemoryNow(buffer);
    return nullptr;
  }
  // Made only after the text has been fetched, so the error paths above have just the buffer to
  // free.
  REALobject name = REALnewInstance("ATSFontNameVXN");
  if (name == nullptr) {
    list->Lasterror = kNoServiceCall;
    FreeMemoryNow(buffer);
    return nullptr;
  }
  // Uses the codes that came back with this record, since they describe how its bytes are encoded.
  const int32_t encoding = FindEncoding(
      static_cast<int32_t>(platform), static_cast<int32_t>(script), static_cast<int32_t>(language));
  // The object was just made from this very class, so its block is found by the fixed offset. Name
  // takes over the new string's reference, which the name object's destructor later gives up.
  auto* block =
      reinterpret_cast<FontNameBlock*>(reinterpret_cast<uint8_t*>(name) + kREALInstanceDataOffset);
  // The actual length may exceed what the buffer received.
  block->Name =
      FontNameRecordString(buffer, std::min(length, capacity), static_cast<uint32_t>(encoding));
  block->NameCode = static_cast<int32_t>(code);
  block->PlatformCode = static_cast<int32_t>(platform);
  block->ScriptCode = static_cast<int32_t>(script);
  block->LanguageCode = static_cast<int32_t>(language);
  FreeMemoryNow(buffer);
  return name;
}

REALproperty FontListProperties[] = {
    ReadOnlyDirectProperty("Count", "Integer", offsetof(FontListBlock, Count)),
    DirectProperty("Lasterror", "Integer", offsetof(FontListBlock, Lasterror)),
};

REALmethodDefinition FontListMethods[] = {
    MethodRecord("Close", ATSUFontIDlistDestructor),
    MethodRecord("Update", Update),
    MethodRecord("FontID(index as integer) as integer", GetFontID),
    MethodRecord("FontNameCount(index as integer) as integer", GetFontNameCount),
    MethodRecord("FontName(index as integer, fontnameindex as integer) as ATSFontNameVXN",
                 GetFontObject),
};

REALclassDefinition MakeFontListClass() {
  REALclassDefinition definition = REALPlainClass("ATSFontListVXN", sizeof(FontListBlock));
  definition.constructor = ATSUFontIDlistConstructor;
  definition.destructor = ATSUFontIDlistDestructor;
  SetProperties(definition, FontListProperties);
  SetMethods(definition, FontListMethods);
  return definition;
}

}  // namespace

REALclassDefinition ATSUFontIDlistClass = MakeFontListClass();
