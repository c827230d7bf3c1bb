// The style every platform benchmark lays its text out in: DejaVu Sans at a
// size, found by its PostScript name as a program would.
#pragma once

#include <ApplicationServices/ApplicationServices.h>

namespace bench {

// A new style (the caller disposes of it).
inline ATSUStyle platformSansStyle(double points) {
  ATSUStyle style = nullptr;
  ATSUCreateStyle(&style);
  CFStringRef name = CFStringCreateWithCString(nullptr, "DejaVuSans", kCFStringEncodingASCII);
  ATSUFontID font = ATSFontFindFromPostScriptName(name, kATSOptionFlagsDefault);
  CFRelease(name);
  Fixed size = static_cast<Fixed>(points * 65536);
  const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag};
  const ByteCount sizes[] = {sizeof font, sizeof size};
  ATSUAttributeValuePtr values[] = {&font, &size};
  ATSUSetAttributes(style, 2, tags, sizes, values);
  return style;
}

}  // namespace bench
