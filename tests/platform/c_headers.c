/* The platform's headers as a C11 program sees them. */
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <PlatformTestControls.h>

CFStringRef ConstantStringFromC(void);

CFStringRef ConstantStringFromC(void) {
  return CFSTR("interned from C");
}
