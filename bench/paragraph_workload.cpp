/*
 * Supplies a fixed prose text of any length and a benchmark body that lays it out and draws it
 * with the libraries called directly. layOutDirectly prepares text, font and canvas once; only
 * lay() and draw() fall inside the timed loop.
 */
#include "paragraph_workload.h"

#include <cairo.h>

#include "direct_paragraph.h"

namespace bench::paragraph {
namespace {

const std::u16string kProse =
    u"When the river rose in the spring, the people of the valley carried their looms and "
    u"their grain up to the terraces above the mill, where the old stone houses stood empty "
    u"for most of the year. Nobody remembered who had built them. The children said that "
    u"giants had lived there once, and pointed at the enormous lintels as proof; their "
    u"grandmothers, who had heard the same story from their own grandmothers, only smiled "
    u"and went on sorting beans. Every evening the water crept a little higher, swallowing "
    u"fences, footpaths and finally the lowest branches of the walnut trees, until the whole "
    u"floor of the valley shone like a sheet of hammered tin. Then it "
    u"stopped. For three or four days the flood lay still, reflecting clouds and herons, and "
    u"everyone waited with the patient, slightly bored attention of people who know exactly "
    u"what will happen next. When the water finally withdrew, it left behind a fine grey silt "
    u"that made the fields astonishingly fertile, and a great deal of mud in every kitchen.";

}  // namespace

std::u16string prose(size_t length) {
  // Whole copies, each followed by a space, are added until the length is reached, then the excess
  // is cut, even inside a word. Length 0 gives an empty string.
  std::u16string text;
  while (text.size() < length) text += kProse + u' ';
  text.resize(length);
  return text;
}

void layOutDirectly(benchmark::State& state) {
  const std::u16string text = prose(1000);
  DirectParagraph direct(kFontFile, kSize);
  if (!direct.valid()) {
    // Checked before the surface is made, so returning here leaves nothing to release.
    state.SkipWithError("font not opened");
    return;
  }
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCanvasWidth, kCanvasHeight);
  cairo_t* cairo = cairo_create(surface);
  for (auto _ : state) {
    direct.lay(text, kWidth);
    // The canvas is not cleared between iterations, so each draws over the one before.
    direct.draw(cairo, 10, 10 + kSize, kLineHeight);
  }
  // Read after the loop, from the last lay().
  state.counters["lines"] = static_cast<double>(direct.lines().size());
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
}

}  // namespace bench::paragraph
