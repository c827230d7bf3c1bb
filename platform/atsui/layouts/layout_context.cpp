/*
 * Reads the context control under the layout store's lock, then leases the context after that lock
 * is released.
 */
#include "atsui/layouts/layout_context.h"

#include <ApplicationServices/ATSErrors.h>

#include "atsui/layouts/control_table.h"

namespace platform::atsui {

OSStatus leaseLayoutContext(ATSUTextLayout layout, std::optional<quartz::ContextLease>* lease) {
  CGContextRef context = nullptr;
  const OSStatus status = readingLayout(layout, [&](const LayoutState& state) {
    AttributeBytes value;
    // The status is ignored on purpose: an unset control reports kATSUNotSetErr but still fills
    // value with the null default.
    effectiveControl(state.layoutControls, nullptr, kATSUCGContextTag, ControlScope::Layout,
                     &value);
    if (value.size() >= sizeof(context)) context = valueOf<CGContextRef>(value);
    return noErr;
  });
  if (status != noErr) return status;
  if (context == nullptr) return kATSUQuickDrawTextErr;
  lease->emplace(context);
  return **lease ? OSStatus{noErr} : OSStatus{paramErr};
}

}  // namespace platform::atsui
