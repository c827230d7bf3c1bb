// What the font and the family iterator classes share. Each walks the whole
// catalogue with one iterator of the font services kept in Handle; they differ
// only in the calls they make and the objects they hand out.
#pragma once

#include <ApplicationServices/ApplicationServices.h>

#include "bridge/wrapper_block.h"

template <typename Iterator>
using IteratorStart = OSStatus (*)(ATSFontContext, const ATSFontFilter*, void*, ATSOptionFlags,
                                   Iterator*);

// Creates or resets the iterator in Handle. A program cannot choose a context,
// filter or scope: the walk always covers the whole catalogue.
template <typename Iterator>
void StartIterator(WrapperBlock* block, IteratorStart<Iterator> start) {
  BeginCall(block);
  Iterator iterator = HandleAs<Iterator>(block->Handle);
  const OSStatus status =
      start(kATSFontContextUnspecified, nullptr, nullptr, kATSOptionFlagsDefault, &iterator);
  block->Handle = HandleOf(iterator);
  block->Lasterror = status;
}

// The next item as a new object; nil at the end, on any error, or when the
// host cannot make the object.
template <typename Iterator, typename Item>
REALobject NextIteratorItem(WrapperBlock* block, OSStatus (*next)(Iterator, Item*),
                            REALobject (*wrap)(Item)) {
  BeginCall(block);
  Item item = 0;
  const OSStatus status = next(HandleAs<Iterator>(block->Handle), &item);
  block->Lasterror = status;
  return status == noErr ? wrap(item) : nullptr;
}

template <typename Iterator>
OSStatus ReleaseIterator(WrapperBlock* block, OSStatus (*release)(Iterator*)) {
  Iterator iterator = HandleAs<Iterator>(block->Handle);
  const OSStatus status = release(&iterator);
  block->Handle = HandleOf(iterator);
  return status;
}
