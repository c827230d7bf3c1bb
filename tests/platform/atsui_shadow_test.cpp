// Drop shadows: a sharp shadow checked against cairo drawing the glyphs again
// at the offset in the shadow colour; a blurred one against the sharp one
// (the same amount of shadow, spread wider) and against its image bounds.
#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "temp_directory.h"

namespace {

using namespace atsui_test;

// One level of an 8-bit channel, as pixels are compared in the range 0 to 1.
constexpr float kChannelStep = 1.0f / 255;
constexpr Boolean kOn = true;
constexpr double kSize = 40, kX = 30, kY = 80;

class ShadowTest : public DrawingFixture {
 protected:
  // A null colour or offset leaves that attribute unset, so the style's default applies. The blur
  // is set every time, even when it is 0.
  ATSUStyle shadowed(double blur, const Rgba* colour, const CGSize* offset) {
    ATSUStyle style = sansStyle(kSize);
    setAttribute(style, kATSUStyleDropShadowTag, kOn);
    setAttribute(style, kATSUStyleDropShadowBlurOptionTag, static_cast<float>(blur));
    if (colour != nullptr) {
      setAttribute(style, kATSUStyleDropShadowColorOptionTag, colourOf(*colour));
    }
    if (offset != nullptr) setAttribute(style, kATSUStyleDropShadowOffsetOptionTag, *offset);
    return style;
  }
};

TEST_F(ShadowTest, SharpShadowIsTheGlyphsAgainAtTheOffsetUnderTheText) {
  const Rgba red{1, 0, 0, 1};
  const CGSize upRight{5, 4};
  const struct {
    const char* name;
    const Rgba* colour;
    const CGSize* offset;
    Rgba drawn;
    // Offsets in points with y upward: the default shadow, at 3 and -3, lies below and to the
    // right.
    double dx, dy;
  } cases[] = {
      {"defaults", nullptr, nullptr, {0, 0, 0, 1.0f / 3}, 3, -3},
      {"red, up and right", &red, &upRight, red, 5, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CGContextRef context = contextOf();
    ATSUTextLayout layout = drawingLayout(u"Shade", shadowed(0, c.colour, c.offset), context);
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(kX), fixed(kY)), noErr);
    CairoCanvas oracle;
    // The shadow is drawn first so that the text covers it where they overlap; the reverse order
    // would tint the glyphs.
    oracle.showText(kSansFile, u"Shade", kSize, kX + c.dx, kY + c.dy, c.drawn);
    oracle.showText(kSansFile, u"Shade", kSize, kX, kY);
    // Two 8-bit levels, about 0.008, leave room for rounding in the blending of antialiased edges.
    EXPECT_LE(largestDifference(readPixels(context), oracle.pixels()), 2 * kChannelStep);
  }
}

// How much shadow there is (red taken out of white, over all pixels), and
// how strong it is at its strongest.
struct ShadowAmount {
  double total = 0, strongest = 0;
};

ShadowAmount amountOf(const Pixels& pixels) {
  ShadowAmount amount;
  for (const Rgba& pixel : pixels.rgba) {
    // Green is 1 on white and 0 under opaque red, so 1 minus green measures coverage: a pixel half
    // covered by red adds 0.5. The total is thus an area in pixels.
    amount.total += 1 - pixel[1];
    amount.strongest = std::max<double>(amount.strongest, 1 - pixel[1]);
  }
  return amount;
}

TEST_F(ShadowTest, BlurSpreadsTheSameShadowByItsRadiusAndTheBoundsFollow) {
  // Invisible text: only the shadow shows.
  const Rgba red{1, 0, 0, 1};
  const ATSURGBAlphaColor clear{0, 0, 0, 0};
  Rect rects[2];
  ShadowAmount amounts[2];
  const double blurs[2] = {0, 4};
  for (int index = 0; index < 2; ++index) {
    SCOPED_TRACE(blurs[index]);
    ATSUStyle style = shadowed(blurs[index], &red, nullptr);
    setAttribute(style, kATSURGBAlphaColorTag, clear);
    CGContextRef context = contextOf();
    ATSUTextLayout layout = drawingLayout(u"Blur", style, context);
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(kX), fixed(kY)), noErr);
    const Pixels pixels = readPixels(context);
    rects[index] = imageRect(layout, kX, kY);
    // The reported image bounds must enclose the ink found on the white canvas, with and without
    // blur.
    expectRect(rects[index], inkRect(pixels, {1, 1, 1, 1}, static_cast<int>(kY)));
    amounts[index] = amountOf(pixels);
  }
  // A minimum for the sharp shadow, so that the relative comparison below cannot succeed on two
  // empty canvases.
  EXPECT_GT(amounts[0].total, 100);
  EXPECT_NEAR(amounts[1].total, amounts[0].total, 0.03 * amounts[0].total);
  EXPECT_LT(amounts[1].strongest, amounts[0].strongest);
  // Each pair is ordered so that the difference is positive when the blurred rectangle reaches
  // further out: left and top get smaller, right and bottom larger. A left edge moving from 33 to
  // 29 gives 4.
  for (auto [sharp, blurred] : {std::pair{rects[0].left, rects[1].left},
                                {rects[0].top, rects[1].top},
                                {rects[1].right, rects[0].right},
                                {rects[1].bottom, rects[0].bottom}}) {
    EXPECT_GE(sharp - blurred, 2);
    EXPECT_LE(sharp - blurred, 5);
  }
}

// The PDF's page rasterised by poppler at 72 dpi, on white.
Pixels rasterisedPdf(const TempDirectory& directory, const std::string& pdf) {
  // At 72 dpi one point is one pixel, so the page has the canvas's size. With -singlefile the
  // output is page.png, without a page number.
  const std::string command =
      "pdftocairo -png -singlefile -r 72 '" + pdf + "' '" + (directory / "page") + "' 2>/dev/null";
  Pixels pixels;
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << command;
    return pixels;
  }
  cairo_surface_t* png = cairo_image_surface_create_from_png((directory / "page.png").c_str());
  EXPECT_EQ(cairo_image_surface_get_width(png), kCanvasWidth);
  EXPECT_EQ(cairo_image_surface_get_height(png), kCanvasHeight);
  const unsigned char* data = cairo_image_surface_get_data(png);
  const int stride = cairo_image_surface_get_stride(png);
  // Cairo returns null data for a surface in an error state, and the loop then copies nothing.
  for (int y = 0; y < kCanvasHeight && data != nullptr; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      uint32_t argb;
      // Image rows run from the top while Pixels counts y from the bottom, so y = 0 reads the last
      // row. memcpy avoids reading the bytes through a pointer of another type.
      std::memcpy(&argb, data + static_cast<ptrdiff_t>(kCanvasHeight - 1 - y) * stride + 4 * x,
                  sizeof argb);
      // Cairo stores a pixel as one native-endian 32-bit value, so shifts find the channels on any
      // byte order. Alpha is set to 1 because the page was rendered on white.
      pixels.at(x, y) = {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f,
                         (argb & 0xFF) / 255.0f, 1};
    }
  }
  cairo_surface_destroy(png);
  return pixels;
}

// Vector formats have no blur of their own: a blurred shadow goes into a PDF
// or SVG document as an image, so the page shows what the bitmap shows (a
// sharp shadow would be all there and twice as strong); an unblurred one
// stays vector glyphs.
TEST_F(ShadowTest, ABlurredShadowInADocumentIsTheBlurredImage) {
  const Rgba red{1, 0, 0, 1};
  const CGSize offset{6, -6};
  TempDirectory directory;
  const CGRect page{{0, 0}, {kCanvasWidth, kCanvasHeight}};
  for (double blur : {0.0, 4.0}) {
    SCOPED_TRACE(blur);
    ATSUStyle style = shadowed(blur, &red, &offset);
    CGContextRef bitmap = contextOf();
    ATSUTextLayout layout = drawingLayout(u"Blur", style, bitmap);
    ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(kX), fixed(kY)), noErr);
    const Pixels drawn = readPixels(bitmap);

    const std::string pdf = directory / "shadow.pdf", svg = directory / "shadow.svg";
    CFURLRef url =
        CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(pdf.data()),
                                                static_cast<CFIndex>(pdf.size()), false);
    CGContextRef document = CGPDFContextCreateWithURL(url, &page, nullptr);
    CFRelease(url);
    CGContextRef vectors = PlatformCreateSVGContext(svg.c_str(), kCanvasWidth, kCanvasHeight);
    // Leaves the test before either context is used if one could not be created.
    ASSERT_TRUE(document && vectors);
    CGContextBeginPage(document, nullptr);
    for (CGContextRef context : {document, vectors}) {
      // The same layout is pointed at each document in turn, so bitmap, PDF and SVG all come from
      // the same text and style.
      drawingInto(layout, context);
      ASSERT_EQ(ATSUDrawText(layout, 0, kATSUToTextEnd, fixed(kX), fixed(kY)), noErr);
    }
    // Closing finishes the file, so it has to come before the page is rasterised; the SVG is
    // likewise closed before it is read.
    CGPDFContextClose(document);
    EXPECT_EQ(PlatformCloseSVGContext(vectors), noErr);
    CGContextRelease(document);
    CGContextRelease(vectors);

    const Pixels page = rasterisedPdf(directory, pdf);
    double difference = 0;
    for (size_t index = 0; index < drawn.rgba.size(); ++index) {
      difference += largestDifference(drawn.rgba[index], page.rgba[index]);
    }
    const ShadowAmount inBitmap = amountOf(drawn), onPage = amountOf(page);
    EXPECT_NEAR(onPage.strongest, inBitmap.strongest, 0.05);
    EXPECT_NEAR(onPage.total, inBitmap.total, 0.05 * inBitmap.total);
    // Equal totals could hide a shadow in the wrong place, so the differences are also summed
    // pixel by pixel.
    EXPECT_LT(difference, 0.05 * inBitmap.total);
    std::ifstream in(svg);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Compares two booleans, so it demands an image element for the blurred shadow and none for
    // the sharp one.
    EXPECT_EQ(file.find("<image") != std::string::npos, blur > 0);
  }
}

}  // namespace
