// Record sizes as a C translation unit of the declarations sees them.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

size_t TabSizeSeenFromC(void);
size_t LayoutRecordSizeSeenFromC(void);

#ifdef __cplusplus
}
#endif
