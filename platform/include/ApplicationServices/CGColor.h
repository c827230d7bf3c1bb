// Quartz colours and the colour space they are given in. Both are opaque,
// retain-counted references: what a Create call returns is the caller's to
// release. The device RGB space is the only one here; its colours have four
// components, red, green, blue and alpha, in that order.
#pragma once

#include <stddef.h>

#include <ApplicationServices/CGGeometry.h>
#include <MacTypes.h>

typedef struct CGColorSpace* CGColorSpaceRef;
typedef struct CGColor* CGColorRef;

static_assert(sizeof(CGColorSpaceRef) == 4 && sizeof(CGColorRef) == 4,
              "colour references are 32-bit values");

#ifdef __cplusplus
extern "C" {
#endif

// NULL when the space cannot be made.
CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void);
// NULL (and nothing retained) when the space is not live.
CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
void CGColorSpaceRelease(CGColorSpaceRef space);
// The colour components of the space, alpha not counted; 0 when not live.
size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space);

// A colour of the space from its components followed by alpha (the space's
// count plus one), copied. NULL for a space that is not live or NULL
// components. The colour keeps the space alive.
CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat components[]);
// NULL (and nothing retained) when the colour is not live.
CGColorRef CGColorRetain(CGColorRef color);
void CGColorRelease(CGColorRef color);
// The colour's components, alpha last, valid while the colour lives; NULL
// when it is not live.
const CGFloat* CGColorGetComponents(CGColorRef color);
// Including alpha; 0 when not live.
size_t CGColorGetNumberOfComponents(CGColorRef color);
// 0 when not live.
CGFloat CGColorGetAlpha(CGColorRef color);
// Not retained for the caller; NULL when the colour is not live.
CGColorSpaceRef CGColorGetColorSpace(CGColorRef color);

#ifdef __cplusplus
}
#endif
