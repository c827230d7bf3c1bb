// ATSFontGlyphListVXN: the glyphs of a laid-out range in ATSUI's order. Item
// counts from 0; Close and the destructor let go of every glyph.
#include <cstddef>

#include "bridge/class_records.h"
#include "bridge/class_table.h"
#include "bridge/host_services.h"
#include "layout/glyph_objects.h"

namespace {

GlyphListBlock* GlyphList(REALobject instance) {
  return REALGetClassData<GlyphListBlock>(instance, ATSUFontGlyphListClass);
}

void ATSUFontGlyphListDestructor(REALobject instance) {
  GlyphListBlock* list = GlyphList(instance);
  FreeGlyphNodes(list->Glyphs);
  list->Count = 0;
}

// The glyph with a lock of its own for the caller; nil out of range.
REALobject GetGlyphItem(REALobject instance, int32_t index) {
  const GlyphListBlock* list = GlyphList(instance);
  if (index < 0 || index >= list->Count) return nullptr;
  MyListData* node = list->Glyphs;
  for (int32_t i = 0; i < index && node != nullptr; ++i) node = node->next;
  if (node == nullptr) return nullptr;
  REALLockObject(node->object);
  return node->object;
}

REALproperty ATSUFontGlyphListProperties[] = {
    ReadOnlyDirectProperty("Count", "Integer", offsetof(GlyphListBlock, Count)),
};

REALmethodDefinition ATSUFontGlyphListMethods[] = {
    MethodRecord("Close", ATSUFontGlyphListDestructor),
    MethodRecord("Item(index as integer) as ATSFontGlyphVXN", GetGlyphItem),
};

REALclassDefinition MakeGlyphListClass() {
  REALclassDefinition definition = REALPlainClass("ATSFontGlyphListVXN", sizeof(GlyphListBlock));
  definition.destructor = ATSUFontGlyphListDestructor;
  SetProperties(definition, ATSUFontGlyphListProperties);
  SetMethods(definition, ATSUFontGlyphListMethods);
  return definition;
}

}  // namespace

REALclassDefinition ATSUFontGlyphListClass = MakeGlyphListClass();

void FreeGlyphNodes(MyList& glyphs) {
  MyListData* node = glyphs;
  glyphs = nullptr;
  while (node != nullptr) {
    MyListData* next = node->next;
    REALUnlockObject(node->object);
    FreeMemoryNow(node);
    node = next;
  }
}
