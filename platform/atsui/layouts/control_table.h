// The published layout and line controls: how many bytes each value has,
// what it reads as while never set, where it may be set (the whole layout,
// or one line too), and which values a layout accepts for it.
#pragma once

#include <vector>

#include "atsui/layouts/layout_store.h"
#include "atsui/published_tags.h"

namespace platform::atsui {

// Layout, or LayoutOrLine for a line.
using ControlScope = TagScope;

// All the triples of one Set call checked for target, in order: noErr with
// their bytes, or the status of the first one refused, so that a refused
// call stores nothing.
OSStatus stageControls(ItemCount count, const ATSUAttributeTag tags[], const ByteCount sizes[],
                       const ATSUAttributeValuePtr values[], ControlScope target,
                       std::vector<StagedTag>* staged);

// The effective value of a control: from own if set there, else from
// fallback (the layout's controls, for a line) if set there, else the
// default. noErr when own has it set, kATSUNotSetErr when not (the value
// is still given), or kATSUInvalidAttributeTagErr for a tag that has no
// place at target.
OSStatus effectiveControl(const ControlMap& own, const ControlMap* fallback, ATSUAttributeTag tag,
                          ControlScope target, AttributeBytes* value);

// The colours a layout's controls and its lines' controls name, which the
// layout holds while they do.
std::vector<CGColorRef> namedColours(const LayoutState& state);

// The bytes a line reads for a published line control: the line's own
// (own may be null), else the layout's, else the default. Nothing copied:
// what a line is laid out with reads many of them.
const AttributeBytes& lineControlBytes(const ControlMap* own, const ControlMap& layout,
                                       ATSUAttributeTag tag);

}  // namespace platform::atsui
