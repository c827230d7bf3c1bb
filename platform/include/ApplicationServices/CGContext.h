// Quartz objects that the text services take as values: a graphics context to
// draw into and a colour. Both are opaque references.
#pragma once

#include <MacTypes.h>

typedef struct CGContext* CGContextRef;
typedef struct CGColor* CGColorRef;

static_assert(sizeof(CGContextRef) == 4, "a context reference is a 32-bit value");
