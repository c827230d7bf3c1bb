// ATSUStyleVXN as a whole: making, copying, clearing and disposing of its
// style, and the factory of new style objects.
#include "bridge/host_services.h"
#include "styles/style_block.h"
#include "styles/style_members.h"
#include "styles/style_objects.h"

namespace style_members {
namespace {

// Only a style the object owns is disposed; a borrowed one stays with its
// owner.
void DisposeOwnedStyle(StyleBlock* style) {
  if (!style->Release) return;
  ATSUDisposeStyle(StyleHandle(style));
  style->Handle = 0;
  style->Release = false;
}

}  // namespace

// The host hands the block over zero-filled: no style, not owned.
void ATSUStyleConstructor(REALobject) {}

void ATSUStyleDestructor(REALobject instance) {
  DisposeOwnedStyle(StyleData(instance));
}

uint8_t StyleIsEmpty(REALobject instance) {
  StyleBlock* style = BeginCall(StyleData(instance));
  Boolean empty = 0;
  style->Lasterror = ATSUStyleIsEmpty(StyleHandle(style), &empty);
  // A style that cannot be asked holds nothing the program can use.
  return style->Lasterror != noErr || empty != 0 ? 1 : 0;
}

void ClearStyle(REALobject instance) {
  StyleBlock* style = BeginCall(StyleData(instance));
  style->Lasterror = ATSUClearStyle(StyleHandle(style));
}

void rbATSUCreateStyle(REALobject instance) {
  StyleBlock* style = BeginCall(StyleData(instance));
  DisposeOwnedStyle(style);
  ATSUStyle created = nullptr;
  style->Lasterror = ATSUCreateStyle(&created);
  if (created == nullptr) return;
  style->Handle = HandleOfStyle(created);
  style->Release = true;
}

REALobject CreateCopy(REALobject instance) {
  StyleBlock* style = BeginCall(StyleData(instance));
  ATSUStyle copy = nullptr;
  style->Lasterror = ATSUCreateAndCopyStyle(StyleHandle(style), &copy);
  if (style->Lasterror != noErr) return nullptr;
  REALobject result = NewATSUStyleVXN(copy);
  // No object to own the copy: it would be lost, so it goes now.
  if (result == nullptr && copy != nullptr) ATSUDisposeStyle(copy);
  return result;
}

}  // namespace style_members

REALobject NewATSUStyleVXN(ATSUStyle style) {
  if (style == nullptr) return nullptr;
  REALobject instance = REALnewInstance("ATSUStyleVXN");
  if (instance == nullptr) return nullptr;
  // A brand-new object: its block is at the fixed offset.
  auto* block =
      reinterpret_cast<StyleBlock*>(reinterpret_cast<uint8_t*>(instance) + kREALInstanceDataOffset);
  block->Handle = HandleOfStyle(style);
  block->Release = true;
  return instance;
}
