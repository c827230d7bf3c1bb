/*
 * Keeps every style's state in one process-wide handle store and gives access to it through
 * callbacks run inside the store's own read and change calls. Changes to attributes, features or
 * variations end in afterChange, which brings the held colours up to date and moves the revision
 * that caches compare. Callbacks must not call back into these functions.
 */
#include "atsui/styles/style_store.h"

#include <ApplicationServices/ATSErrors.h>

#include "ats/handle_store.h"
#include "atsui/status.h"
#include "framework/allocation_failures.h"

namespace platform::atsui {
namespace {

using Store = ats::HandleStore<ATSUStyle, StyleState>;

Store& store() {
  // Never destroyed: styles may be disposed by other static destructors.
  static Store* const styles = new Store(ats::handle_ranges::kStyles, "ATSUStyle");
  return *styles;
}

// Works the whole list out again from the attributes instead of tracking differences, so it is
// right after any change, including one that stopped half-way.
void holdNamedColours(StyleState& state) {
  std::vector<CGColorRef> named;
  appendNamedColours(styleAttributes(), state.attributes, &named);
  state.colours.holdOnly(named);
}

// After a change of the attributes, features or variations: the colours
// the attributes name held (a change may be refused half-way), and when it
// succeeded a new revision.
void afterChange(StyleState& state, OSStatus status) {
  holdNamedColours(state);
  if (status == noErr) ++state.revision;
}

}  // namespace

OSStatus createStyle(StyleState state, ATSUStyle* style) {
  return statusOrMemFull([&] {
    // The reference constant and the held colours are the new style's own.
    StyleState fresh;
    // The revision is not carried over either: the new style starts at 0, under a handle of its
    // own.
    fresh.attributes = std::move(state.attributes);
    fresh.features = std::move(state.features);
    fresh.variations = std::move(state.variations);
    // Has to come before the state is moved into the store, while its attributes can still be read
    // here.
    holdNamedColours(fresh);
    *style = store().add(std::move(fresh));
    return okOr(*style != nullptr, memFullErr);
  });
}

bool disposeStyle(ATSUStyle style) {
  return store().remove(style).has_value();
}

bool isLiveStyle(ATSUStyle style) {
  return store().contains(style);
}

bool readStyle(ATSUStyle style, const std::function<void(const StyleState&)>& read) {
  return store().read(style, read);
}

OSStatus readingStyle(ATSUStyle style, const std::function<OSStatus(const StyleState&)>& read) {
  return store().readStatus(style, kATSUInvalidStyleErr, read);
}

OSStatus styleRevision(ATSUStyle style, uint32_t* revision) {
  // Read for every line laid out: no std::function on the way.
  return store().readStatus(style, kATSUInvalidStyleErr, [&](const StyleState& state) {
    *revision = state.revision;
    return OSStatus{noErr};
  });
}

// Goes through the store's changing call for two styles, but the callback sees both as const and
// no revision moves.
OSStatus readingStyles(
    ATSUStyle first, ATSUStyle second,
    const std::function<OSStatus(const StyleState& first, const StyleState& second)>& read) {
  return store().changeBothStatus(first, second, kATSUInvalidStyleErr, read);
}

OSStatus changingStyle(ATSUStyle style, const std::function<OSStatus(StyleState&)>& change) {
  return store().changeStatus(style, kATSUInvalidStyleErr, [&](StyleState& state) {
    // The change and its follow-up run in one store access, so no reader can see new attributes
    // under the old revision.
    const OSStatus status = change(state);
    afterChange(state, status);
    return status;
  });
}

// Only the destination gets a new revision. When both handles are the same style, a callback that
// clears the destination first would lose the source's values as well.
OSStatus changingStyleFrom(
    ATSUStyle source, ATSUStyle destination,
    const std::function<OSStatus(const StyleState& source, StyleState& destination)>& change) {
  return store().changeBothStatus(source, destination, kATSUInvalidStyleErr,
                                  [&](StyleState& from, StyleState& to) {
                                    const OSStatus status = change(from, to);
                                    afterChange(to, status);
                                    return status;
                                  });
}

OSStatus setStyleRefCon(ATSUStyle style, URefCon refCon) {
  // Bypasses afterChange on purpose: the revision stays, so what was derived from the style
  // remains valid. refConSet tells a constant set to 0 from one never set.
  return store().changeStatus(style, kATSUInvalidStyleErr, [&](StyleState& state) {
    state.refCon = refCon;
    state.refConSet = true;
    return OSStatus{noErr};
  });
}

std::optional<StyleState> snapshotStyle(ATSUStyle style) {
  std::optional<StyleState> copy;
  // For an unknown handle the callback does not run, which leaves copy empty.
  readStyle(style, [&](const StyleState& state) { copy = state; });
  return copy;
}

}  // namespace platform::atsui
