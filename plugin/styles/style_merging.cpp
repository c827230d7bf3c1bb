// ATSUStyleVXN against another style: copying, merging and comparing their
// attributes. This object's style is the source; the other object's status
// is left alone.
#include "styles/style_block.h"
#include "styles/style_members.h"

namespace style_members {
namespace {

using AttributeTransfer = OSStatus (*)(ATSUStyle source, ATSUStyle destination);

void TransferAttributes(REALobject instance, REALobject destination, AttributeTransfer transfer) {
  StyleBlock* style = BeginCall(StyleData(instance));
  if (destination == nullptr) return;
  style->Lasterror = transfer(StyleHandle(style), StyleHandle(StyleData(destination)));
}

}  // namespace

void CopyAttributes(REALobject instance, REALobject destination) {
  TransferAttributes(instance, destination, ATSUCopyAttributes);
}

void OverwriteAttributes(REALobject instance, REALobject destination) {
  TransferAttributes(instance, destination, ATSUOverwriteAttributes);
}

void UnderwriteAttributes(REALobject instance, REALobject destination) {
  TransferAttributes(instance, destination, ATSUUnderwriteAttributes);
}

// An ATSUStyleComparison: 0 unequal, 1 contains, 2 equals, 3 contained by.
int32_t CompareStyles(REALobject instance, REALobject other) {
  StyleBlock* style = BeginCall(StyleData(instance));
  if (other == nullptr) return 0;
  ATSUStyleComparison comparison = kATSUStyleUnequal;
  style->Lasterror =
      ATSUCompareStyles(StyleHandle(style), StyleHandle(StyleData(other)), &comparison);
  return style->Lasterror == noErr ? static_cast<int32_t>(comparison) : 0;
}

}  // namespace style_members
