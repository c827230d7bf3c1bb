// Setting, reading, listing and clearing a layout's controls and the
// controls of its lines.
#include <algorithm>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeObjects.h>
#include <PlatformTestControls.h>

#include "atsui/layouts/control_table.h"
#include "atsui/layouts/layout_ranges.h"
#include "atsui/status.h"
#include "framework/allocation_failures.h"

using namespace platform::atsui;

namespace {

// A line's controls as a getter sees them: the line's own over the
// layout's. lineStart is nullopt for the layout itself.
using LineStart = std::optional<UniCharArrayOffset>;

// Hands back a reference, either into the state or to one shared empty map, so the result must not
// outlive the state it came from. A line without controls gets the empty map instead of a new
// entry, because the state is only read here. It does not check that the offset starts a line;
// callers do that first with isLineStart.
const ControlMap& controlsOf(const LineInputs& state, const LineStart& lineStart) {
  static const ControlMap kNone;
  if (!lineStart) return state.layoutControls;
  auto line = state.lineControls.find(*lineStart);
  return line == state.lineControls.end() ? kNone : line->second;
}

// The same scope goes to stageControls when a control is set and to effectiveControl when it is
// read, so both sides judge a tag alike for a given target.
ControlScope scopeOf(const LineStart& lineStart) {
  return lineStart ? ControlScope::LayoutOrLine : ControlScope::Layout;
}

// Runs change on the layout's (or the line's) controls; the layout's status
// when it is unknown or the line starts nowhere in its text.
OSStatus withControls(ATSUTextLayout layout, const LineStart& lineStart,
                      const std::function<OSStatus(ControlMap*)>& change) {
  return changingLayout(layout, [&](LayoutState& state) -> OSStatus {
    // This test has to come before the map is indexed, since indexing would add an entry for an
    // offset where no line starts.
    if (lineStart && !isLineStart(state, *lineStart)) return kATSUInvalidTextRangeErr;
    // Indexing creates the line's entry when it has none, so change gets a map to work on even for
    // a line's first control.
    ControlMap* controls = lineStart ? &state.lineControls[*lineStart] : &state.layoutControls;
    const OSStatus status = change(controls);
    // Drops the entry if it ended up empty, whether change succeeded or not. Setting zero controls
    // on a bare line, or clearing a line's last one, therefore leaves no empty entry behind.
    if (lineStart && controls->empty()) state.lineControls.erase(*lineStart);
    return status;
  });
}

// All or nothing: every triple is checked before any is stored.
OSStatus setControls(ATSUTextLayout layout, const LineStart& lineStart, ItemCount count,
                     const ATSUAttributeTag tags[], const ByteCount sizes[],
                     const ATSUAttributeValuePtr values[]) {
  // Tested ahead of the arrays, so a dead layout is reported as such even when the other arguments
  // are wrong too.
  if (!isLiveLayout(layout)) return kATSUInvalidTextLayoutErr;
  // With a count of 0 the arrays may be null. The call then stores nothing, but withControls still
  // checks the line start.
  if (count != 0 && (tags == nullptr || sizes == nullptr || values == nullptr)) return paramErr;
  return platform::statusOrMemFull([&]() -> OSStatus {
    std::vector<StagedTag> staged;
    // Staging fills a local vector only, so a refused triple returns before withControls is
    // entered and the layout keeps its old controls.
    if (OSStatus refused = stageControls(count, tags, sizes, values, scopeOf(lineStart), &staged)) {
      return refused;
    }
    return withControls(layout, lineStart, [&](ControlMap* controls) {
      // Existing tags are overwritten and other tags stay. If a tag is staged twice, the later
      // value wins.
      for (StagedTag& control : staged) (*controls)[control.first] = std::move(control.second);
      return OSStatus{noErr};
    });
  });
}

// Works in two steps: the value is first copied into local bytes while the layout is being read,
// then handed to the caller after that read has ended. Both output pointers are optional, so a
// caller can ask for the size alone.
OSStatus getControl(ATSUTextLayout layout, const LineStart& lineStart, ATSUAttributeTag tag,
                    ByteCount expectedSize, void* value, ByteCount* actualSize) {
  AttributeBytes bytes;
  const OSStatus status = platform::statusOrMemFull([&] {
    return readingLayout(layout, [&](const LayoutState& state) -> OSStatus {
      if (lineStart && !isLineStart(state, *lineStart)) return kATSUInvalidTextRangeErr;
      // Only a line has something to fall back on. For the layout itself its own controls are
      // already the first map searched.
      const ControlMap* fallback = lineStart ? &state.layoutControls : nullptr;
      return effectiveControl(controlsOf(state, lineStart), fallback, tag, scopeOf(lineStart),
                              &bytes);
    });
  });
  // kATSUNotSetErr is not treated as a failure: the size and bytes are still delivered and the
  // status is returned at the end, so the caller gets a value and also learns that it was not set
  // on the target.
  if (status != noErr && status != kATSUNotSetErr) return status;
  // Written before the room check, so a caller with too small a buffer learns the size it needs.
  // For a 4-byte value and an expectedSize of 2, *actualSize becomes 4, value stays untouched and
  // the call returns kATSUInvalidAttributeSizeErr.
  if (actualSize != nullptr) *actualSize = bytes.size();
  if (value != nullptr) {
    if (expectedSize < bytes.size()) return kATSUInvalidAttributeSizeErr;
    // Copies the value's own size, not expectedSize; extra room in the buffer is left as it was.
    std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(value));
  }
  return status;
}

// Two-call pattern: a null array (or room for none) only counts.
OSStatus getAllControls(ATSUTextLayout layout, const LineStart& lineStart, ATSUAttributeInfo info[],
                        ItemCount room, ItemCount* count) {
  if (count == nullptr) return paramErr;
  return readingLayout(layout, [&](const LayoutState& state) -> OSStatus {
    if (lineStart && !isLineStart(state, *lineStart)) return kATSUInvalidTextRangeErr;
    // Lists only what the line itself holds. Unlike getControl it does not fall back to the
    // layout's controls, so a line without its own reports 0.
    const ControlMap& controls = controlsOf(state, lineStart);
    *count = controls.size();
    if (info == nullptr) return noErr;
    ItemCount written = 0;
    // Stops at whichever ends first, the controls or the room, and *count keeps the full total.
    // With 5 controls and room for 3, three entries are written and *count is 5, which tells the
    // caller that the list was cut short.
    for (auto control = controls.begin(); control != controls.end() && written < room;
         ++control, ++written) {
      info[written] = ATSUAttributeInfo{control->first, control->second.size()};
    }
    return noErr;
  });
}

// kATSUClearAll clears every control (tags may then be null); a tag that is
// not set is no error.
OSStatus clearControls(ATSUTextLayout layout, const LineStart& lineStart, ItemCount count,
                       const ATSUAttributeTag tags[]) {
  // Neither kATSUClearAll nor 0 reads the array, so only a real count needs one.
  if (count != kATSUClearAll && count != 0 && tags == nullptr) return paramErr;
  return withControls(layout, lineStart, [&](ControlMap* controls) {
    if (count == kATSUClearAll) {
      // For a line, withControls then removes the emptied entry, and the line reads the layout's
      // values again.
      controls->clear();
    } else {
      // Erasing by key does nothing for a missing tag, so unset or repeated tags pass. Tags are
      // not checked against the scope here, as they are when set.
      for (ItemCount i = 0; i < count; ++i) controls->erase(tags[i]);
    }
    return OSStatus{noErr};
  });
}

}  // namespace

extern "C" {

OSStatus ATSUSetLayoutControls(ATSUTextLayout iTextLayout, ItemCount iAttributeCount,
                               const ATSUAttributeTag iTag[], const ByteCount iValueSize[],
                               const ATSUAttributeValuePtr iValue[]) {
  // The forced status is asked for before any argument is looked at, so a test can make the call
  // fail whatever it passes.
  if (OSStatus forced = PlatformForcedStatus("ATSUSetLayoutControls")) return forced;
  return setControls(iTextLayout, std::nullopt, iAttributeCount, iTag, iValueSize, iValue);
}

OSStatus ATSUGetLayoutControl(ATSUTextLayout iTextLayout, ATSUAttributeTag iTag,
                              ByteCount iExpectedValueSize, ATSUAttributeValuePtr oValue,
                              ByteCount* oActualValueSize) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetLayoutControl")) return forced;
  return getControl(iTextLayout, std::nullopt, iTag, iExpectedValueSize, oValue, oActualValueSize);
}

OSStatus ATSUGetAllLayoutControls(ATSUTextLayout iTextLayout,
                                  ATSUAttributeInfo oAttributeInfoArray[],
                                  ItemCount iTagValuePairArraySize, ItemCount* oTagValuePairCount) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetAllLayoutControls")) return forced;
  return getAllControls(iTextLayout, std::nullopt, oAttributeInfoArray, iTagValuePairArraySize,
                        oTagValuePairCount);
}

OSStatus ATSUClearLayoutControls(ATSUTextLayout iTextLayout, ItemCount iTagCount,
                                 const ATSUAttributeTag iTag[]) {
  if (OSStatus forced = PlatformForcedStatus("ATSUClearLayoutControls")) return forced;
  return clearControls(iTextLayout, std::nullopt, iTagCount, iTag);
}

// Every layout control, unset ones included; line controls and the
// reference constant stay as they are.
OSStatus ATSUCopyLayoutControls(ATSUTextLayout iSourceTextLayout, ATSUTextLayout iDestTextLayout) {
  if (OSStatus forced = PlatformForcedStatus("ATSUCopyLayoutControls")) return forced;
  return platform::statusOrMemFull([&]() -> OSStatus {
    return changingLayoutFrom(iSourceTextLayout, iDestTextLayout,
                              [](const LineInputs& source, LineInputs& destination) {
                                // Replaces the whole map instead of merging. If the source sets
                                // only one tag and the destination only another, the destination
                                // ends with just the source's.
                                destination.layoutControls = source.layoutControls;
                                return OSStatus{noErr};
                              });
  });
}

OSStatus ATSUSetLineControls(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                             ItemCount iAttributeCount, const ATSUAttributeTag iTag[],
                             const ByteCount iValueSize[], const ATSUAttributeValuePtr iValue[]) {
  if (OSStatus forced = PlatformForcedStatus("ATSUSetLineControls")) return forced;
  // The offset converts to a LineStart that holds a value, even when it is 0, so offset 0 means
  // the line starting there and not the layout.
  return setControls(iTextLayout, iLineStart, iAttributeCount, iTag, iValueSize, iValue);
}

// A line without its own value reads the layout's (kATSUNotSetErr).
OSStatus ATSUGetLineControl(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                            ATSUAttributeTag iTag, ByteCount iExpectedValueSize,
                            ATSUAttributeValuePtr oValue, ByteCount* oActualValueSize) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetLineControl")) return forced;
  return getControl(iTextLayout, iLineStart, iTag, iExpectedValueSize, oValue, oActualValueSize);
}

OSStatus ATSUGetAllLineControls(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                                ATSUAttributeInfo oAttributeInfoArray[],
                                ItemCount iTagValuePairArraySize, ItemCount* oTagValuePairCount) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetAllLineControls")) return forced;
  return getAllControls(iTextLayout, iLineStart, oAttributeInfoArray, iTagValuePairArraySize,
                        oTagValuePairCount);
}

OSStatus ATSUClearLineControls(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                               ItemCount iTagCount, const ATSUAttributeTag iTag[]) {
  if (OSStatus forced = PlatformForcedStatus("ATSUClearLineControls")) return forced;
  return clearControls(iTextLayout, iLineStart, iTagCount, iTag);
}

OSStatus ATSUCopyLineControls(ATSUTextLayout iSourceTextLayout, UniCharArrayOffset iSourceLineStart,
                              ATSUTextLayout iDestTextLayout, UniCharArrayOffset iDestLineStart) {
  if (OSStatus forced = PlatformForcedStatus("ATSUCopyLineControls")) return forced;
  return platform::statusOrMemFull([&]() -> OSStatus {
    return changingLayoutFrom(
        iSourceTextLayout, iDestTextLayout,
        [&](const LineInputs& source, LineInputs& destination) -> OSStatus {
          // Each offset is checked against its own layout, and both before the destination is
          // changed.
          if (!isLineStart(source, iSourceLineStart) || !isLineStart(destination, iDestLineStart)) {
            return kATSUInvalidTextRangeErr;
          }
          // Takes only the source line's own controls, not the layout values it falls back to. It
          // is a copy, so the writes below do not depend on a reference into the source.
          const ControlMap copied = controlsOf(source, iSourceLineStart);
          if (copied.empty()) {
            // A source line without controls clears the destination line, removing its entry as
            // withControls does, instead of storing an empty map.
            destination.lineControls.erase(iDestLineStart);
          } else {
            destination.lineControls[iDestLineStart] = copied;
          }
          return noErr;
        });
  });
}

}  // extern "C"
