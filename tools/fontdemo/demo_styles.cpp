/*
 * Creates the plugin object first, then its style, with that call checked.
 */
#include "demo_styles.h"

#include "checked_calls.h"

namespace fontdemo {

host::Object newStyle(host::Runtime& runtime) {
  host::Object style = runtime.create("ATSUStyleVXN");
  callChecked(style, "Create");
  return style;
}

}  // namespace fontdemo
