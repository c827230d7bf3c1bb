// ATSUMeasureTextImage on a line of DejaVu Sans at sizes from text to
// poster type and lines of 10 to 1000 glyphs, against the ink extents cairo
// gives the same line shaped with HarfBuzz directly: the bounds of a line's
// ink should cost what its glyphs cost, whatever their size in pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <ApplicationServices/ApplicationServices.h>

#include "direct_paragraph.h"
#include "paragraph_workload.h"
#include "platform_style.h"

namespace {

std::u16string lineOf(size_t glyphs) {
  const std::u16string words = u"Ink, gauged by its glyphs; ";
  std::u16string text;
  while (text.size() < glyphs) text += words;
  text.resize(glyphs);
  return text;
}

// Both take the size in points and the glyph count.
void sizesAndCounts(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgsProduct({{12, 400, 4096, 32767}, {10, 100, 1000}})
      ->ArgNames({"pt", "glyphs"})
      ->Unit(benchmark::kMillisecond);
}

void measureTextImage(benchmark::State& state) {
  const double size = static_cast<double>(state.range(0));
  const std::u16string text = lineOf(static_cast<size_t>(state.range(1)));
  ATSUStyle style = bench::platformSansStyle(size);
  ATSUTextLayout layout = nullptr;
  UniCharCount length = kATSUToTextEnd;
  ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<ConstUniCharArrayPtr>(text.data()), 0,
                                  text.size(), text.size(), 1, &length, &style, &layout);
  // Far lines overflow QuickDraw's coordinates; the bounds are found first.
  const Fixed y = static_cast<Fixed>(std::min(size, 32000.0) * 65536);
  for (auto _ : state) {
    Rect rect{};
    benchmark::DoNotOptimize(
        ATSUMeasureTextImage(layout, kATSUFromTextBeginning, kATSUToTextEnd, 0, y, &rect));
    benchmark::DoNotOptimize(rect);
  }
  ATSUDisposeTextLayout(layout);
  ATSUDisposeStyle(style);
}
BENCHMARK(measureTextImage)->Apply(sizesAndCounts);

void cairoInkExtents(benchmark::State& state) {
  bench::DirectParagraph direct(bench::paragraph::kFontFile, static_cast<double>(state.range(0)));
  if (!direct.valid()) state.SkipWithError("the font does not open");
  direct.lay(lineOf(static_cast<size_t>(state.range(1))), HUGE_VAL);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cairo = cairo_create(surface);
  for (auto _ : state) benchmark::DoNotOptimize(direct.inkExtents(cairo));
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
}
BENCHMARK(cairoInkExtents)->Apply(sizesAndCounts);

}  // namespace

int main(int argc, char** argv) {
  setenv("FONTCONFIG_FILE", PINNED_FONTS_CONF, 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
