// Which CGContextRefs a layout may keep: only live contexts of the platform's
// Quartz, so a number a program made up is never drawn into.
#include "atsui/layout_controls.h"
#include "quartz/context_registry.h"

namespace platform::atsui {

bool isLiveQuartzContext(CGContextRef context) {
  return quartz::isLiveContext(context);
}

}  // namespace platform::atsui
