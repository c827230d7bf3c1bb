// Option values read and checked; each mistake is a UsageError that names the
// option and what it accepts.
#pragma once

#include <host/graphics.h>

#include <cstdint>
#include <string>

namespace fontdemo {

// A finite number in [min, max].
double numberIn(const std::string& option, const std::string& text, double min, double max);
// A whole number in [min, max].
int32_t integerIn(const std::string& option, const std::string& text, int32_t min, int32_t max);

// RRGGBB in hexadecimal, with or without a leading '#': 0x00RRGGBB.
uint32_t rgbColor(const std::string& option, const std::string& text);

using host::Rgba;
// RRGGBB, RRGGBBAA or "transparent".
Rgba rgbaColor(const std::string& option, const std::string& text);
Rgba rgbaOf(uint32_t rgb);

struct PageSize {
  double width, height;  // points
};

// "a4", "letter" or WIDTHxHEIGHT in points, each side from 72 to the largest
// surface's.
PageSize pageSize(const std::string& option, const std::string& text);

// The format of an output file by its extension: .png, .pdf or .svg.
host::GraphicsFormat outputFormat(const std::string& path);

}  // namespace fontdemo
