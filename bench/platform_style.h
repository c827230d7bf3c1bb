// The style every platform benchmark lays its text out in: DejaVu Sans (or
// another font) at a size, found by its PostScript name as a program would.
#pragma once

#include <ApplicationServices/ApplicationServices.h>

namespace bench {

// A new style (the caller disposes of it).
inline ATSUStyle platformStyle(const char* postScriptName, double points) {
  ATSUStyle style = nullptr;
  ATSUCreateStyle(&style);
  CFStringRef name = CFStringCreateWithCString(nullptr, postScriptName, kCFStringEncodingASCII);
  ATSUFontID font = ATSFontFindFromPostScriptName(name, kATSOptionFlagsDefault);
  CFRelease(name);
  Fixed size = static_cast<Fixed>(points * 65536);
  const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag};
  const ByteCount sizes[] = {sizeof font, sizeof size};
  ATSUAttributeValuePtr values[] = {&font, &size};
  ATSUSetAttributes(style, 2, tags, sizes, values);
  return style;
}

inline ATSUStyle platformSansStyle(double points) {
  return platformStyle("DejaVuSans", points);
}

}  // namespace bench
