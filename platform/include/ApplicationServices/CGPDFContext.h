// Quartz PDF contexts: a context whose drawing becomes the pages of a PDF
// file, and the page calls that a context with pages takes.
#pragma once

#include <ApplicationServices/CGContext.h>
#include <CoreFoundation/CFURL.h>

typedef const struct __CFDictionary* CFDictionaryRef;

#ifdef __cplusplus
extern "C" {
#endif

// A PDF document at the file URL whose pages default to mediaBox (NULL: US
// Letter, 612 x 792 points). User space: one unit a point, origin at the
// lower-left corner of the media box, y up. auxiliaryInfo may be NULL; its
// keys are not read. NULL for a NULL or non-file URL, an empty or non-finite
// media box, or a file that cannot be created.
CGContextRef CGPDFContextCreateWithURL(CFURLRef url, const CGRect* mediaBox,
                                       CFDictionaryRef auxiliaryInfo);

// Starts a page of mediaBox (NULL: the document's) with a fresh graphics
// state; ignored by a context without pages, inside a page or after the close.
void CGContextBeginPage(CGContextRef c, const CGRect* mediaBox);
// Ends the page; ignored outside a page.
void CGContextEndPage(CGContextRef c);

// Ends an open page and completes the file; later drawing is ignored. The last
// CGContextRelease closes a document that was not closed.
void CGPDFContextClose(CGContextRef c);

#ifdef __cplusplus
}
#endif
