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

void holdNamedColours(StyleState& state) {
  std::vector<CGColorRef> named;
  appendNamedColours(styleAttributes(), state.attributes, &named);
  state.colours.holdOnly(named);
}

}  // namespace

OSStatus createStyle(StyleState state, ATSUStyle* style) {
  return statusOrMemFull([&] {
    // The reference constant and the held colours are the new style's own.
    StyleState fresh;
    fresh.attributes = std::move(state.attributes);
    fresh.features = std::move(state.features);
    fresh.variations = std::move(state.variations);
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

bool withStyle(ATSUStyle style, const std::function<void(StyleState&)>& change) {
  return store().change(style, [&](StyleState& state) {
    change(state);
    holdNamedColours(state);
  });
}

bool readStyle(ATSUStyle style, const std::function<void(const StyleState&)>& read) {
  return store().read(style, read);
}

bool withStyles(ATSUStyle first, ATSUStyle second,
                const std::function<void(StyleState& first, StyleState& second)>& change) {
  return store().changeBoth(first, second, [&](StyleState& one, StyleState& other) {
    change(one, other);
    holdNamedColours(one);
    holdNamedColours(other);
  });
}

OSStatus readingStyle(ATSUStyle style, const std::function<OSStatus(const StyleState&)>& read) {
  return store().readStatus(style, kATSUInvalidStyleErr, read);
}

OSStatus styleRevision(ATSUStyle style, uint32_t* revision) {
  return readingStyle(style, [&](const StyleState& state) {
    *revision = state.revision;
    return noErr;
  });
}

OSStatus changingStyle(ATSUStyle style, const std::function<OSStatus(StyleState&)>& change) {
  OSStatus status = noErr;
  const bool live = withStyle(style, [&](StyleState& state) { status = change(state); });
  return live ? status : kATSUInvalidStyleErr;
}

OSStatus changingStyles(
    ATSUStyle first, ATSUStyle second,
    const std::function<OSStatus(StyleState& first, StyleState& second)>& change) {
  OSStatus status = noErr;
  const bool live = withStyles(
      first, second, [&](StyleState& one, StyleState& other) { status = change(one, other); });
  return live ? status : kATSUInvalidStyleErr;
}

std::optional<StyleState> snapshotStyle(ATSUStyle style) {
  std::optional<StyleState> copy;
  readStyle(style, [&](const StyleState& state) { copy = state; });
  return copy;
}

}  // namespace platform::atsui
