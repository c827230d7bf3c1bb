// The paragraph that the layout benchmarks lay out, and its layout with
// HarfBuzz, ICU and cairo used directly: what each layer of the stack is
// compared against in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench::paragraph {

inline const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr double kSize = 12;
constexpr double kWidth = 400;
constexpr double kLineHeight = 14;
constexpr int kCanvasWidth = 420;
constexpr int kCanvasHeight = 280;

// Prose (ASCII only) repeated to the length, in UTF-16 units.
std::u16string prose(size_t length);

// The benchmark body of the direct layout: 1,000 characters shaped, broken
// at the width and drawn into a canvas, each iteration.
void layOutDirectly(benchmark::State& state);

}  // namespace bench::paragraph
