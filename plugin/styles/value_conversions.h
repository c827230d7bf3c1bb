// Conversions between the host's numbers and colours and ATSUI's fixed-point
// numbers and RGBColor records.
#pragma once

#include <cstdint>

#include <ApplicationServices/ApplicationServices.h>

// 16.16 and 2.30 fixed point from a double, truncated toward zero. A product
// outside the 32-bit range, and NaN, give 0x80000000: a value that ATSUI
// refuses wherever a negative one is invalid, never its 0x7FFFFFFF "natural
// value" marker.
Fixed Double2Fixed(double value);
Fract Double2Fract(double value);

// Exact: every Fixed and Fract is a double.
double Fixed2Double(Fixed value);
double Fract2Double(Fract value);

// A host integer as a 16-bit value: its low 16 bits, whatever the sign.
inline SInt16 LowShort(int32_t value) {
  return static_cast<SInt16>(static_cast<uint16_t>(value & 0xFFFF));
}

// A host integer naming an attribute or control tag, unchanged.
inline ATSUAttributeTag HostTag(int32_t tag) {
  return static_cast<ATSUAttributeTag>(tag);
}

// The host Color is 0x00RRGGBB. Each 8-bit component fills both bytes of its
// 16-bit channel; going back keeps each channel's high byte.
RGBColor Color2RGBColor(uint32_t color);
uint32_t RGBColor2Color(const RGBColor& color);
