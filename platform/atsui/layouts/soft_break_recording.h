// Soft breaks that line breaking records.
#pragma once

#include <ApplicationServices/ATSUnicodeTypes.h>

namespace platform::atsui {

// Makes lineBreak the only soft break after lineStart and before it; a
// break at lineStart or at the text's end is not recorded (no line starts
// there). False for an unknown layout.
bool recordLineBreak(ATSUTextLayout layout, UniCharArrayOffset lineStart,
                     UniCharArrayOffset lineBreak);

}  // namespace platform::atsui
