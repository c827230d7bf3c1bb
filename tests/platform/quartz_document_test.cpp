// Quartz PDF and SVG document contexts through the library's C interface: the
// files they write, their pages, what they refuse, and live counts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>
#include <QuartzBitmapContext.h>

#include "temp_directory.h"

namespace {

// The caller owns the URL and must release it with CFRelease. The length is passed in bytes, and
// the last argument says that the path is not a directory.
CFURLRef fileURL(const std::string& path) {
  return CFURLCreateFromFileSystemRepresentation(nullptr,
                                                 reinterpret_cast<const UInt8*>(path.data()),
                                                 static_cast<CFIndex>(path.size()), false);
}

// The search resumes one character past the start of each match, so overlapping matches count too:
// "aa" is found twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A file that cannot be opened gives an empty string, so a missing document shows up as a failed
// search in the caller rather than as an error here.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Covers x and y from 10 to 30 in opaque red. The path expected in the SVG test is worked out from
// these numbers, so the two change together.
void fillSquare(CGContextRef context) {
  CGContextSetRGBFillColor(context, 1, 0, 0, 1);
  CGContextFillRect(context, CGRect{{10, 10}, {20, 20}});
}

TEST(QuartzPdf, EachPageHasItsMediaBoxAndTheCloseCompletesTheFile) {
  TempDirectory directory;
  const std::string path = directory / "pages.pdf";
  CFURLRef url = fileURL(path);
  const CGRect box{{0, 0}, {200, 100}};
  CGContextRef pdf = CGPDFContextCreateWithURL(url, &box, nullptr);
  CFRelease(url);
  ASSERT_NE(pdf, nullptr);
  CGContextBeginPage(pdf, nullptr);
  fillSquare(pdf);
  // If this call did start a page, the count of page objects below would be three instead of two.
  CGContextBeginPage(pdf, nullptr);  // inside a page: ignored
  CGContextEndPage(pdf);
  const CGRect wide{{0, 0}, {300, 50}};
  // A box given here holds for this page alone. The first page passed null and so takes the 200 by
  // 100 box given at creation.
  CGContextBeginPage(pdf, &wide);
  fillSquare(pdf);
  CGContextEndPage(pdf);
  CGPDFContextClose(pdf);
  CGPDFContextClose(pdf);  // once is enough
  const std::string file = contents(path);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(file.rfind("%PDF-", 0), 0u);
  // The character after "/Page" is part of the search so that "/Type /Pages", the node that lists
  // the pages, is not counted as a page.
  EXPECT_EQ(occurrences(file, "/Type /Page\n") + occurrences(file, "/Type /Page "), 2u);
  EXPECT_NE(file.find("/MediaBox [ 0 0 200 100 ]"), std::string::npos);
  EXPECT_NE(file.find("/MediaBox [ 0 0 300 50 ]"), std::string::npos);
  CGContextRelease(pdf);
  EXPECT_EQ(PlatformLiveObjectCount("CGContext"), 0u);
}

TEST(QuartzPdf, RefusesWhatCannotBeADocument) {
  TempDirectory directory;
  const CGRect empty{{0, 0}, {0, 100}};
  const CGRect infinite{{0, 0}, {INFINITY, 100}};
  CFURLRef url = fileURL(directory / "x.pdf");
  CFURLRef nowhere = fileURL(directory / "missing/x.pdf");
  EXPECT_EQ(CGPDFContextCreateWithURL(nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CGPDFContextCreateWithURL(url, &empty, nullptr), nullptr);
  EXPECT_EQ(CGPDFContextCreateWithURL(url, &infinite, nullptr), nullptr);
  EXPECT_EQ(CGPDFContextCreateWithURL(nowhere, nullptr, nullptr), nullptr);
  // The forced status is used up by the next creation. The call after that one has the same
  // arguments and must succeed.
  PlatformForceStatus("CGPDFContextCreateWithURL", 1, memFullErr);
  EXPECT_EQ(CGPDFContextCreateWithURL(url, nullptr, nullptr), nullptr);
  // The default page is US Letter; a release without a close still completes it.
  CGContextRef letter = CGPDFContextCreateWithURL(url, nullptr, nullptr);
  ASSERT_NE(letter, nullptr);
  CGContextBeginPage(letter, nullptr);
  fillSquare(letter);
  // The page is still open as well, since CGContextEndPage was not called. The release has to end
  // the page and write out the file before it is read on the next line.
  CGContextRelease(letter);
  EXPECT_NE(contents(directory / "x.pdf").find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
  // Page calls on a bitmap context change nothing.
  CGContextRef bitmap = PlatformCreateBitmapContext(4, 4, nullptr);
  CGContextBeginPage(bitmap, nullptr);
  CGContextEndPage(bitmap);
  CGPDFContextClose(bitmap);
  CGContextRelease(bitmap);
  CFRelease(url);
  CFRelease(nowhere);
  EXPECT_EQ(PlatformLiveObjectCount("CGContext"), 0u);
}

TEST(QuartzSvg, TheDocumentIsInPointsWithYUp) {
  TempDirectory directory;
  const std::string path = directory / "square.svg";
  CGContextRef svg = PlatformCreateSVGContext(path.c_str(), 100, 50);
  ASSERT_NE(svg, nullptr);
  fillSquare(svg);
  EXPECT_EQ(PlatformCloseSVGContext(svg), noErr);
  EXPECT_EQ(PlatformCloseSVGContext(svg), noErr);
  CGContextRelease(svg);
  const std::string file = contents(path);
  EXPECT_NE(file.find("width=\"100pt\" height=\"50pt\""), std::string::npos);
  // The square from y 10 to 30 up is, in SVG's y-down space, from 20 to 40.
  EXPECT_NE(file.find("M 10 40 L 30 40 L 30 20 L 10 20 Z"), std::string::npos) << file;

  EXPECT_EQ(PlatformCreateSVGContext(nullptr, 10, 10), nullptr);
  EXPECT_EQ(PlatformCreateSVGContext(path.c_str(), 0, 10), nullptr);
  EXPECT_EQ(PlatformCreateSVGContext((directory / "missing/x.svg").c_str(), 10, 10), nullptr);
  CGContextRef bitmap = PlatformCreateBitmapContext(4, 4, nullptr);
  EXPECT_EQ(PlatformCloseSVGContext(bitmap), paramErr);
  CGContextRelease(bitmap);
  // The reference is dead by now and gets the same answer as a live context of the wrong kind.
  EXPECT_EQ(PlatformCloseSVGContext(bitmap), paramErr);
  EXPECT_EQ(PlatformLiveObjectCount("CGContext"), 0u);
}

// A document whose file cannot be written says so once it is completed; the
// same drawing into a file that can be reads as written. The failing file is
// a link to /dev/full, which takes opening and refuses every byte, as a full
// disk does.
TEST(QuartzDocuments, AFileThatCannotBeWrittenIsAFailedStatus) {
  TempDirectory directory;
  // The links let both lambdas below build the failing and the working documents alike, from
  // nothing but a name in the directory. Opening succeeds through them, so the failure can appear
  // only when bytes are written.
  std::filesystem::create_symlink("/dev/full", directory / "full.pdf");
  std::filesystem::create_symlink("/dev/full", directory / "full.svg");
  const CGRect box{{0, 0}, {100, 50}};
  // Returns a context that is closed but not released, so that its status can still be asked for.
  // The loop over the cases releases it.
  const auto pdf = [&](const std::string& name) {
    CFURLRef url = fileURL(directory / name);
    CGContextRef context = CGPDFContextCreateWithURL(url, &box, nullptr);
    CFRelease(url);
    CGContextBeginPage(context, nullptr);
    fillSquare(context);
    CGPDFContextClose(context);
    return context;
  };
  const auto svg = [&](const std::string& name) {
    CGContextRef context = PlatformCreateSVGContext((directory / name).c_str(), 100, 50);
    fillSquare(context);
    // Closing an SVG context returns the status directly. CGPDFContextClose returns nothing, so
    // for a PDF the failure is seen only through PlatformContextStatus.
    EXPECT_EQ(PlatformCloseSVGContext(context), name == "full.svg" ? ioErr : noErr);
    return context;
  };
  // The initialisers run in order, so all four documents are drawn and closed, and their contexts
  // alive together, before the loop checks the first.
  const struct {
    CGContextRef context;
    OSStatus status;
  } cases[] = {{pdf("full.pdf"), ioErr},
               {pdf("room.pdf"), noErr},
               {svg("full.svg"), ioErr},
               {svg("room.svg"), noErr}};
  for (const auto& c : cases) {
    ASSERT_NE(c.context, nullptr);
    EXPECT_EQ(PlatformContextStatus(c.context), c.status);
    fillSquare(c.context);  // ignored after the close, the status stays
    EXPECT_EQ(PlatformContextStatus(c.context), c.status);
    CGContextRelease(c.context);
  }
  EXPECT_EQ(contents(directory / "room.pdf").rfind("%PDF-", 0), 0u);
  CGContextRef bitmap = PlatformCreateBitmapContext(4, 4, nullptr);
  // Having no file is no failure: a live bitmap context reports noErr, and only the released
  // reference below gives paramErr.
  EXPECT_EQ(PlatformContextStatus(bitmap), noErr);
  CGContextRelease(bitmap);
  EXPECT_EQ(PlatformContextStatus(bitmap), paramErr);
  EXPECT_EQ(PlatformLiveObjectCount("CGContext"), 0u);
}

}  // namespace
