// Finds a font, lays out one line in it and draws the line into hello.png.
#include <host/host.h>

#include <cstring>
#include <iostream>

int main() {
  host::Runtime rt;                                     // a 2013 host with every entry point
  rt.loadBundle(host::bundlePath("CFObjects.bundle"));  // the installed bundles
  rt.loadBundle(host::bundlePath("FontServices.bundle"));

  // The font's ATSUI font ID by its full name (name code 4, Macintosh platform 1).
  const int32_t fontID =
      rt.callGlobal("ATSUFindFontFromNameVXN", {"DejaVu Sans", 4, 1, 0, -1}).asInteger();
  if (fontID == 0) return 1;

  host::Object style = rt.create("ATSUStyleVXN");
  style.call("Create");  // first: until then it holds no style
  style.set("FontID", fontID);
  style.set("Size", 24.0);              // points
  host::requireNoError(style, "Size");  // throws, naming Lasterror's status

  // One style run over the text; offsets and lengths count UTF-16 units.
  const int32_t length = 12;
  const int32_t styleHandle = style.get("Handle").asInteger();
  host::Object runLengths = rt.makeMemoryBlock(4), styles = rt.makeMemoryBlock(4);
  std::memcpy(runLengths.memoryBlockData(), &length, 4);
  std::memcpy(styles.memoryBlockData(), &styleHandle, 4);
  host::Object layout = rt.create("ATSUTextLayoutVXN");
  layout.call("CreateTextLayoutWithText",
              {"Hello, world", 0, length, length, 1, runLengths, styles});
  host::requireNoError(layout, "CreateTextLayoutWithText");

  double before = 0, after = 0, ascent = 0, descent = 0;
  layout.call("MeasureText", {0, length, host::byRef(before), host::byRef(after),
                              host::byRef(ascent), host::byRef(descent)});
  const double width = after + 20, height = ascent + descent + 20;
  host::Graphics png(host::GraphicsFormat::Png, "hello.png", width, height, 144);
  png.fillRect(0, 0, width, height, {1, 1, 1, 1});
  layout.call("SetCGContext", {png.handle()});
  layout.call("DrawText", {0, length, 10.0, 10.0 + descent});  // the baseline's start; y up
  host::requireNoError(layout, "DrawText");
  png.finish();
  std::cout << "hello.png: " << after << " points wide\n";
}
