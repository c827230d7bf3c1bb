// Setting and reading one ATSUI style attribute, layout control or line
// control at a time. Values arrive already in ATSUI's form (see
// value_conversions.h); each call passes ATSUI's status back unchanged, except
// that a read of a tag never set counts as a success.
#pragma once

#include <ApplicationServices/ApplicationServices.h>

// Style attributes. The width passed to ATSUI is the value's own: 1, 2, 4 or,
// for the colour (always kATSUColorTag), 6 bytes.
OSStatus atsuSetBooleanAttribute(ATSUStyle style, Boolean value, ATSUAttributeTag tag);
OSStatus atsuSetShortAttribute(ATSUStyle style, SInt16 value, ATSUAttributeTag tag);
OSStatus atsuSetIntAttribute(ATSUStyle style, SInt32 value, ATSUAttributeTag tag);
OSStatus atsuSetFixedAttribute(ATSUStyle style, Fixed value, ATSUAttributeTag tag);
OSStatus atsuSetFractAttribute(ATSUStyle style, Fract value, ATSUAttributeTag tag);
// The pointer itself is the attribute's value.
OSStatus atsuSetPtrAttribute(ATSUStyle style, void* pointer, ATSUAttributeTag tag);
OSStatus atsuSetColor(ATSUStyle style, RGBColor color);

// Layout controls, for every line of the layout.
OSStatus atsuSetBooleanLayoutControl(ATSUTextLayout layout, Boolean value, ATSUAttributeTag tag);
OSStatus atsuSetShortLayoutControl(ATSUTextLayout layout, SInt16 value, ATSUAttributeTag tag);
OSStatus atsuSetFixedLayoutControl(ATSUTextLayout layout, Fixed value, ATSUAttributeTag tag);
OSStatus atsuSetFractLayoutControl(ATSUTextLayout layout, Fract value, ATSUAttributeTag tag);
OSStatus atsuSetPtrLayoutControl(ATSUTextLayout layout, void* pointer, ATSUAttributeTag tag);

// Line controls, for the line that starts at lineStart.
OSStatus atsuSetFixedLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fixed value,
                                 ATSUAttributeTag tag);
OSStatus atsuSetFractLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fract value,
                                 ATSUAttributeTag tag);

// Reads into the caller's zeroed buffer; kATSUNotSetErr becomes noErr, with
// whatever ATSUI left in the buffer. A line without a value of its own reads
// the layout's.
OSStatus atsuGetOneAttribute(ATSUStyle style, ATSUAttributeTag tag, ByteCount expectedSize,
                             void* buffer);
OSStatus atsuGetOneLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag,
                                 ByteCount expectedSize, void* buffer);
OSStatus atsuGetOneLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart,
                               ATSUAttributeTag tag, ByteCount expectedSize, void* buffer);
