// The Quartz context a layout draws into (its kATSUCGContextTag control),
// held for the length of a drawing call.
#pragma once

#include <optional>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/layouts/layout_store.h"
#include "quartz/context_registry.h"

namespace platform::atsui {

// Leases the viewed layout's context into *lease. kATSUQuickDrawTextErr when
// no context is set, as drawing would then go to a QuickDraw port, which
// this platform does not have; paramErr when the context set has been
// released since.
OSStatus leaseLayoutContext(const LayoutView& view, std::optional<quartz::ContextLease>* lease);

}  // namespace platform::atsui
