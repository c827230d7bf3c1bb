// The platform's line engine on a paragraph of prose in DejaVu Sans 12 pt
// broken at 400 pt: breaking, measuring and drawing it through ATSUI against
// the same work with HarfBuzz, ICU and cairo directly; measuring a new
// layout against measuring an unchanged one again; glyph records of long
// lines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <ApplicationServices/ApplicationServices.h>
#include <QuartzBitmapContext.h>

#include "direct_paragraph.h"
#include "paragraph_workload.h"
#include "platform_style.h"

namespace {

using namespace bench::paragraph;

ATSUStyle sansStyle() {
  return bench::platformSansStyle(kSize);
}

ATSUTextLayout layoutOf(const std::u16string& text, ATSUStyle style) {
  ATSUTextLayout layout = nullptr;
  UniCharCount length = kATSUToTextEnd;
  ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<ConstUniCharArrayPtr>(text.data()), 0,
                                  text.size(), text.size(), 1, &length, &style, &layout);
  return layout;
}

void setContext(ATSUTextLayout layout, CGContextRef context) {
  const ATSUAttributeTag tag = kATSUCGContextTag;
  const ByteCount size = sizeof context;
  ATSUAttributeValuePtr value = &context;
  ATSUSetLayoutControls(layout, 1, &tag, &size, &value);
}

const Fixed kFixedWidth = static_cast<Fixed>(kWidth * 65536);

// Whether ATSUI breaks the text where the direct layout does, so that the
// two benchmarks do the same work.
bool breaksAgree(const std::u16string& text, ATSUStyle style) {
  bench::DirectParagraph direct(kFontFile, kSize);
  if (!direct.valid()) return false;
  direct.lay(text, kWidth);
  ATSUTextLayout layout = layoutOf(text, style);
  bool agree = true;
  UniCharArrayOffset start = 0;
  for (const bench::DirectLine& line : direct.lines()) {
    UniCharArrayOffset end = start;
    ATSUBreakLine(layout, start, kFixedWidth, false, &end);
    agree = agree && line.start == start && line.end == end;
    start = end;
  }
  ATSUDisposeTextLayout(layout);
  return agree && start == text.size();
}

// (a) A new layout of the paragraph each time: every line found with
// ATSUBreakLine (recorded as a soft break or not), measured and drawn.
void BM_ParagraphThroughATSUI(benchmark::State& state) {
  const bool recordBreaks = state.range(0) != 0;
  const std::u16string text = prose(1000);
  ATSUStyle style = sansStyle();
  if (!breaksAgree(text, style)) state.SkipWithError("lines differ from the direct layout");
  CGContextRef context = PlatformCreateBitmapContext(kCanvasWidth, kCanvasHeight, nullptr);
  int lines = 0;
  for (auto _ : state) {
    ATSUTextLayout layout = layoutOf(text, style);
    setContext(layout, context);
    lines = 0;
    Fixed y = (kCanvasHeight - 10) << 16;
    for (UniCharArrayOffset start = 0; start < text.size(); ++lines) {
      UniCharArrayOffset end = start;
      ATSUBreakLine(layout, start, kFixedWidth, recordBreaks, &end);
      if (end == start) break;
      ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
      ATSUMeasureText(layout, start, end - start, &before, &after, &ascent, &descent);
      benchmark::DoNotOptimize(after);
      ATSUDrawText(layout, start, end - start, 10 << 16, y);
      y -= static_cast<Fixed>(kLineHeight * 65536);
      start = end;
    }
    ATSUDisposeTextLayout(layout);
  }
  state.counters["lines"] = lines;
  CGContextRelease(context);
  ATSUDisposeStyle(style);
}
BENCHMARK(BM_ParagraphThroughATSUI)->Arg(0)->Arg(1)->ArgName("soft")->Unit(benchmark::kMicrosecond);

// (b) The same paragraph shaped, broken and drawn with the libraries alone.
void BM_ParagraphDirect(benchmark::State& state) {
  layOutDirectly(state);
}
BENCHMARK(BM_ParagraphDirect)->Unit(benchmark::kMicrosecond);

// (c) The paragraph measured as one line: in a new layout each time, or in
// the same unchanged layout again.
void BM_MeasureNewLayout(benchmark::State& state) {
  const std::u16string text = prose(1000);
  ATSUStyle style = sansStyle();
  for (auto _ : state) {
    ATSUTextLayout layout = layoutOf(text, style);
    ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
    ATSUMeasureText(layout, 0, text.size(), &before, &after, &ascent, &descent);
    benchmark::DoNotOptimize(after);
    ATSUDisposeTextLayout(layout);
  }
  ATSUDisposeStyle(style);
}
BENCHMARK(BM_MeasureNewLayout)->Unit(benchmark::kMicrosecond);

void BM_MeasureSameLayout(benchmark::State& state) {
  const std::u16string text = prose(1000);
  ATSUStyle style = sansStyle();
  ATSUTextLayout layout = layoutOf(text, style);
  for (auto _ : state) {
    ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
    ATSUMeasureText(layout, 0, text.size(), &before, &after, &ascent, &descent);
    benchmark::DoNotOptimize(after);
  }
  ATSUDisposeTextLayout(layout);
  ATSUDisposeStyle(style);
}
BENCHMARK(BM_MeasureSameLayout)->Unit(benchmark::kMicrosecond);

// (d) Glyph records of one line of as many characters (one glyph each in
// this font), the size asked first as a program does.
void BM_GlyphInfo(benchmark::State& state) {
  const std::u16string text = prose(static_cast<size_t>(state.range(0)));
  ATSUStyle style = sansStyle();
  ATSUTextLayout layout = layoutOf(text, style);
  std::string buffer;
  for (auto _ : state) {
    ByteCount size = 0;
    ATSUGetGlyphInfo(layout, 0, kATSUToTextEnd, &size, nullptr);
    buffer.resize(size);
    ATSUGetGlyphInfo(layout, 0, kATSUToTextEnd, &size,
                     reinterpret_cast<ATSUGlyphInfoArray*>(&buffer[0]));
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ATSUDisposeTextLayout(layout);
  ATSUDisposeStyle(style);
}
BENCHMARK(BM_GlyphInfo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The pinned fonts, unless the caller chose a configuration.
  setenv("FONTCONFIG_FILE", PINNED_FONTS_CONF, 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
