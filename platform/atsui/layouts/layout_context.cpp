/*
 * Reads the drawing context from a layout's controls and leases it, telling a null context from
 * one that cannot be leased.
 */
#include "atsui/layouts/layout_context.h"

#include <ApplicationServices/ATSErrors.h>

#include "atsui/layouts/control_table.h"

namespace platform::atsui {

OSStatus leaseLayoutContext(const LayoutView& view, std::optional<quartz::ContextLease>* lease) {
  CGContextRef context = nullptr;
  AttributeBytes value;
  // The status can be dropped: an unset control still fills value with its default.
  effectiveControl(view.state().layoutControls, nullptr, kATSUCGContextTag, ControlScope::Layout,
                   &value);
  if (value.size() >= sizeof(context)) context = valueOf<CGContextRef>(value);
  if (context == nullptr) return kATSUQuickDrawTextErr;
  lease->emplace(context);
  return **lease ? OSStatus{noErr} : OSStatus{paramErr};
}

}  // namespace platform::atsui
