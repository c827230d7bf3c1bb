// Drawing surfaces that the host gives its programs, as a host's pictures and
// PDF documents do. Each has a Quartz graphics context; a program passes the
// context's reference (handle()) to a plugin that draws, as the text layout
// class's SetCGContext takes it, and the host writes the result to its file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace host {

struct Rgba {
  double red, green, blue, alpha;  // 0...1
};

enum class GraphicsFormat { Png, Pdf, Svg };

// The format a file's extension names (.png, .pdf, .svg, in any case); throws
// HostError for any other.
GraphicsFormat graphicsFormatOf(const std::string& path);

class Graphics {
 public:
  // The longest side a surface can have, in its own units (pixels for a PNG,
  // points else), as the platform's contexts take it.
  static constexpr int kLargestSide = 32767;

  // One page of width x height points. A PNG has dpi / 72 pixels a point and
  // its context's CTM is scaled to match, so that drawing is in points there
  // too; PDF and SVG are drawn in points at any dpi. User space: origin at the
  // lower-left corner, y up. Throws HostError when the surface cannot be made.
  Graphics(GraphicsFormat format, std::string path, double width, double height, double dpi = 72.0);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  GraphicsFormat format() const { return format_; }
  // The CGContextRef as a program's integer.
  int32_t handle() const;
  // The size of the image in its own units: pixels for a PNG, points else.
  int width() const { return pixelWidth_; }
  int height() const { return pixelHeight_; }

  // A rectangle in points of user space.
  void fillRect(double x, double y, double width, double height, const Rgba& colour);

  // Ends a PDF's page and starts the next, of the same size, with a fresh
  // graphics state; throws HostError for a PNG or SVG, which have one page.
  void nextPage();
  int pages() const { return pages_; }

  // Writes the PNG or completes the document; throws HostError when the file
  // cannot be written. Drawing afterwards is ignored.
  void finish();

 private:
  struct Context;
  GraphicsFormat format_;
  std::string path_;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  double pageWidth_, pageHeight_;  // points
  std::unique_ptr<Context> context_;
  bool finished_ = false;
  int pages_ = 1;
};

}  // namespace host
