// ATSUTextLayoutVXN as a whole: making and replacing its layout, giving it
// text, copying it and disposing of it, with the text kept alive for as long
// as a layout reads it.
#include <new>

#include "bridge/host_services.h"
#include "layout/kept_text.h"
#include "layout/text_layout_block.h"
#include "layout/text_layout_members.h"
#include "support/string_views.h"

namespace layout_members {
namespace {

// Only a layout the object owns is disposed; a borrowed one stays with its
// owner, and Lasterror is then left alone.
void DisposeOwnedLayout(TextLayoutBlock* layout) {
  if (!layout->Release) return;
  layout->Lasterror = ATSUDisposeTextLayout(LayoutHandle(layout));
  layout->Handle = 0;
  layout->Release = false;
}

void TakeLayout(TextLayoutBlock* layout, ATSUTextLayout created) {
  layout->Handle = HandleOf(created);
  layout->Release = true;
}

// ATSUI reads the whole buffer it is given, without knowing its size.
bool TextHolds(rbText* view, int32_t totalLength) {
  return Unsigned(totalLength) <= static_cast<uint32_t>(view->LengthUTF16());
}

// ATSUI reads one 32-bit entry per run from each block. A host that cannot
// tell a block's size (-1) leaves nothing to check a run against.
bool BlockHolds(REALmemoryBlock block, uint32_t runs) {
  if (runs == 0) return true;
  const int32_t size = REALMemoryBlockGetSize(block);
  if (size < 0) return false;
  return static_cast<uint64_t>(runs) * 4 <= static_cast<uint64_t>(size);
}

// A view of the text in a holder of its own, or null when the text's length
// does not cover totalLength or no holder can be had.
KeptText* NewTextFor(REALstring text, int32_t totalLength) {
  auto* view = new (std::nothrow) rbText(text);
  if (view == nullptr) return nullptr;
  if (!TextHolds(view, totalLength)) {
    delete view;
    return nullptr;
  }
  return NewKeptText(view);
}

const UniChar* BufferOf(KeptText* kept) {
  return kept->view->GetUTF16();
}

}  // namespace

// The host hands the block over zero-filled: no layout, no text.
void ATSUTextLayoutConstructor(REALobject) {}

void ATSUTextLayoutDestructor(REALobject instance) {
  TextLayoutBlock* layout = LayoutData(instance);
  DisposeOwnedLayout(layout);
  ReleaseText(layout);
}

void CreateTextLayout(REALobject instance) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  DisposeOwnedLayout(layout);
  ReleaseText(layout);
  ATSUTextLayout created = nullptr;
  layout->Lasterror = ATSUCreateTextLayout(&created);
  if (created != nullptr) TakeLayout(layout, created);
}

void CreateTextLayoutWithText(REALobject instance, REALstring text, int32_t textOffset,
                              int32_t textLength, int32_t textTotalLength, int32_t numberOfRuns,
                              REALmemoryBlock runLengths, REALmemoryBlock styles) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  // The old layout and text go whatever follows.
  DisposeOwnedLayout(layout);
  ReleaseText(layout);
  if (runLengths == nullptr || styles == nullptr || text == nullptr) return;

  const uint32_t runs = Unsigned(numberOfRuns);
  if (!BlockHolds(runLengths, runs) || !BlockHolds(styles, runs)) {
    layout->Lasterror = kNoServiceCall;
    return;
  }
  KeptText* kept = NewTextFor(text, textTotalLength);
  if (kept == nullptr) {
    layout->Lasterror = kNoServiceCall;
    return;
  }
  const auto* lengths = static_cast<const UniCharCount*>(REALMemoryBlockGetPtr(runLengths));
  auto* runStyles = static_cast<ATSUStyle*>(REALMemoryBlockGetPtr(styles));

  ATSUTextLayout created = nullptr;
  layout->Lasterror = ATSUCreateTextLayoutWithTextPtr(
      BufferOf(kept), Unsigned(textOffset), Unsigned(textLength), Unsigned(textTotalLength), runs,
      lengths, runStyles, &created);
  if (layout->Lasterror != noErr) {
    DropKeptText(kept);
    return;
  }
  KeepText(layout, kept, text);
  TakeLayout(layout, created);
}

void SetTextPointerLocation(REALobject instance, REALstring text, int32_t textOffset,
                            int32_t textLength, int32_t textTotalLength) {
  TextLayoutBlock* layout = BeginCall(LayoutData(instance));
  if (text == nullptr) return;
  KeptText* kept = NewTextFor(text, textTotalLength);
  if (kept == nullptr) return;
  layout->Lasterror =
      ATSUSetTextPointerLocation(LayoutHandle(layout), BufferOf(kept), Unsigned(textOffset),
                                 Unsigned(textLength), Unsigned(textTotalLength));
  if (layout->Lasterror != noErr) {
    // The layout still reads the old text, which therefore stays.
    DropKeptText(kept);
    return;
  }
  ReleaseText(layout);
  KeepText(layout, kept, text);
}

// The copy reads the source's buffer, so the destination holds the source's
// text too (without a Text of its own). The reference is taken before the
// destination lets go of its text, which may be that very text.
void CreateCopy(REALobject instance, REALobject destination) {
  TextLayoutBlock* source = BeginCall(LayoutData(instance));
  if (destination == nullptr) return;
  ATSUTextLayout copy = nullptr;
  source->Lasterror = ATSUCreateAndCopyTextLayout(LayoutHandle(source), &copy);
  if (source->Lasterror != noErr) return;

  KeptText* shared = source->TextView;
  ShareKeptText(shared);
  TextLayoutBlock* target = LayoutData(destination);
  DisposeOwnedLayout(target);
  ReleaseText(target);
  if (copy == nullptr) {
    DropKeptText(shared);
    return;
  }
  TakeLayout(target, copy);
  target->TextView = shared;
}

}  // namespace layout_members
