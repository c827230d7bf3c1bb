/*
 * Draws into a PNG, PDF or SVG file through a Core Graphics context chosen by format. The
 * constructor creates the context or throws, and drawing then goes straight to it. Call finish to
 * complete the file and learn whether writing worked; destruction merely releases the context and
 * reports nothing. Sizes are given in points for all three formats, and only PNG turns them into
 * pixels by resolution.
 */
#include "host/graphics.h"

#include <ApplicationServices/CGContext.h>
#include <ApplicationServices/CGPDFContext.h>
#include <CoreFoundation/CoreFoundation.h>
#include <QuartzBitmapContext.h>

#include <cctype>
#include <cmath>

#include "host/errors.h"

namespace host {
namespace {

constexpr double kPointsPerInch = 72.0;

// A dot before the last slash belongs to a folder, so "/a.b/c" has no extension, while
// "/a/Plot.PNG" gives "png".
std::string lowercaseExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = path.substr(dot + 1);
  // The cast to unsigned char matters: tolower is undefined for the negative values that non-ASCII
  // bytes can have as plain char.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// Returns a context the caller owns, with its first page already open, or null on failure. The
// open page must be ended before the document is closed.
CGContextRef createPdf(const std::string& path, double width, double height) {
  CFURLRef url =
      CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                              static_cast<CFIndex>(path.size()), false);
  if (url == nullptr) return nullptr;
  const CGRect box{{0, 0}, {static_cast<CGFloat>(width), static_cast<CGFloat>(height)}};
  CGContextRef context = CGPDFContextCreateWithURL(url, &box, nullptr);
  // The URL came from a Create function and is ours to release, whether or not the context was
  // made.
  CFRelease(url);
  if (context != nullptr) CGContextBeginPage(context, &box);
  return context;
}

}  // namespace

// Sole owner of the context reference; ref stays null when creation fails, and then there is
// nothing to release.
struct Graphics::Context {
  CGContextRef ref = nullptr;
  ~Context() {
    if (ref != nullptr) CGContextRelease(ref);
  }
};

GraphicsFormat graphicsFormatOf(const std::string& path) {
  const std::string extension = lowercaseExtension(path);
  if (extension == "png") return GraphicsFormat::Png;
  if (extension == "pdf") return GraphicsFormat::Pdf;
  if (extension == "svg") return GraphicsFormat::Svg;
  throw HostError("cannot tell the format of " + path + ": it should end in .png, .pdf or .svg");
}

Graphics::Graphics(GraphicsFormat format, std::string path, double width, double height, double dpi)
    : format_(format),
      path_(std::move(path)),
      pageWidth_(width),
      pageHeight_(height),
      context_(std::make_unique<Context>()) {
  // At 144 dpi the scale is 144 / 72 = 2, so a PNG 100.2 points wide needs 200.4 pixels, rounded
  // up to 201. PDF and SVG keep a scale of 1 whatever the dpi.
  const double scale = format == GraphicsFormat::Png ? dpi / kPointsPerInch : 1.0;
  // NaN and infinity must be refused before the casts to int below, which are undefined for them.
  if (!std::isfinite(width * scale) || !std::isfinite(height * scale) || width <= 0 ||
      height <= 0 || scale <= 0) {
    throw HostError("a surface wants a positive size and resolution");
  }
  pixelWidth_ = static_cast<int>(std::ceil(width * scale));
  pixelHeight_ = static_cast<int>(std::ceil(height * scale));
  switch (format) {
    case GraphicsFormat::Png:
      context_->ref = PlatformCreateBitmapContext(pixelWidth_, pixelHeight_, nullptr);
      if (context_->ref != nullptr) {
        // Lets callers draw in points on a bitmap too, just as on the other formats.
        CGContextScaleCTM(context_->ref, static_cast<CGFloat>(scale), static_cast<CGFloat>(scale));
      }
      break;
    case GraphicsFormat::Pdf:
      context_->ref = createPdf(path_, width, height);
      break;
    case GraphicsFormat::Svg:
      context_->ref = PlatformCreateSVGContext(path_.c_str(), static_cast<CGFloat>(width),
                                               static_cast<CGFloat>(height));
      break;
  }
  // The destructor does not run when a constructor throws, but context_ is already built and is
  // destroyed as a member.
  if (context_->ref == nullptr) {
    throw HostError("cannot make a " + std::to_string(pixelWidth_) + " x " +
                    std::to_string(pixelHeight_) + " surface for " + path_);
  }
}

// Defaulted here because unique_ptr can delete a Context only where the type is complete.
Graphics::~Graphics() = default;

// The context is not retained, so the handle is good only while this object lives.
int32_t Graphics::handle() const {
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(context_->ref));
}

void Graphics::fillRect(double x, double y, double width, double height, const Rgba& colour) {
  const auto f = [](double value) { return static_cast<CGFloat>(value); };
  // Saving and restoring the state keeps this fill colour from leaking into later drawing on the
  // same context.
  CGContextSaveGState(context_->ref);
  CGContextSetRGBFillColor(context_->ref, f(colour.red), f(colour.green), f(colour.blue),
                           f(colour.alpha));
  CGContextFillRect(context_->ref, CGRect{{f(x), f(y)}, {f(width), f(height)}});
  CGContextRestoreGState(context_->ref);
}

void Graphics::nextPage() {
  // The format is tested first, so a PNG throws even after finish, while a finished PDF quietly
  // ignores the call.
  if (format_ != GraphicsFormat::Pdf) throw HostError(path_ + " has one page: only a PDF has more");
  if (finished_) return;
  const CGRect box{{0, 0}, {static_cast<CGFloat>(pageWidth_), static_cast<CGFloat>(pageHeight_)}};
  CGContextEndPage(context_->ref);
  CGContextBeginPage(context_->ref, &box);
  ++pages_;
}

void Graphics::finish() {
  if (finished_) return;
  // Set before writing, so a failure is thrown once and later calls return without trying again.
  finished_ = true;
  bool written = true;
  switch (format_) {
    case GraphicsFormat::Png:
      written = PlatformWriteContextPNG(context_->ref, path_.c_str()) == noErr;
      break;
    case GraphicsFormat::Pdf:
      CGContextEndPage(context_->ref);
      CGPDFContextClose(context_->ref);
      // Closing a PDF context returns nothing, so the outcome is asked for separately, after the
      // close.
      written = PlatformContextStatus(context_->ref) == noErr;
      break;
    case GraphicsFormat::Svg:
      written = PlatformCloseSVGContext(context_->ref) == noErr;
      break;
  }
  if (!written) throw HostError("cannot write " + path_);
}

}  // namespace host
