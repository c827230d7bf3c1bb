// Glyph outlines as path events: a TrueType and a CFF glyph, walked as cubic
// and as quadratic curves, against FreeType's own decomposition of the same
// glyph; the order of the events, and the handlers' statuses reaching the walk.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "styles_outline_oracle.h"
#include "styles_program.h"

namespace {

constexpr double kSize = 48.0;
// The platform's coordinates are single precision at the style's size, and
// cubic curves of CFF faces come as quadratics within 1/64 point.
constexpr double kFloatTolerance = 1e-4 * kSize;
constexpr double kQuadraticTolerance = 1.0 / 64;

const char* const kCubicEvents[] = {"CubicMoveTo", "CubicLineTo", "CubicCurveTo", "CubicClosePath"};
const char* const kQuadraticEvents[] = {"QuadraticNewPath", "QuadraticLine", "QuadraticCurve",
                                        "QuadraticClosePath"};

// What the program's handlers saw, rebuilt as an outline. Each handler
// answers the status the test gives for its event (0 by default).
struct Recording {
  std::vector<std::string> events;
  path_oracle::Outline shape;
  bool pathPending = false;  // after QuadraticNewPath, before its first segment
  int discontinuities = 0;   // quadratic segments not starting where the last ended
  int widenedInexactly = 0;  // coordinates that are not floats widened to doubles
  std::string stopAt;        // the event whose handler answers stopStatus
  int stopAfter = 0;         // that many of it pass first
  int32_t stopStatus = 0;

  path_oracle::Point point(const std::vector<host::Value>& args, size_t at) {
    const double x = args[at].asDouble(), y = args[at + 1].asDouble();
    for (double v : {x, y}) {
      if (static_cast<double>(static_cast<float>(v)) != v) ++widenedInexactly;
    }
    return path_oracle::Point{x, y};
  }
  path_oracle::Point end() const {
    const path_oracle::Contour& c = shape.back();
    return c.segments.empty() ? c.start : c.segments.back().points.back();
  }
  // A quadratic segment names its start point; the first one starts the contour.
  void startQuadratic(const path_oracle::Point& start) {
    if (shape.empty() && !pathPending) ++discontinuities;
    if (pathPending) {
      shape.push_back(path_oracle::Contour{start, {}});
      pathPending = false;
      return;
    }
    const path_oracle::Point last = end();
    if (std::hypot(last.x - start.x, last.y - start.y) > 1e-6) ++discontinuities;
  }
  int32_t answer(const std::string& event) {
    events.push_back(event);
    if (event != stopAt) return 0;
    return stopAfter-- > 0 ? 0 : stopStatus;
  }
};

void listen(host::Object& pathEvents, const std::shared_ptr<Recording>& r) {
  using Args = const std::vector<host::Value>&;
  pathEvents.on("CubicMoveTo", [r](host::Object&, Args a) {
    r->shape.push_back(path_oracle::Contour{r->point(a, 0), {}});
    return host::Value(r->answer("CubicMoveTo"));
  });
  pathEvents.on("CubicLineTo", [r](host::Object&, Args a) {
    if (!r->shape.empty()) r->shape.back().segments.push_back({{r->point(a, 0)}});
    return host::Value(r->answer("CubicLineTo"));
  });
  pathEvents.on("CubicCurveTo", [r](host::Object&, Args a) {
    if (!r->shape.empty()) {
      r->shape.back().segments.push_back({{r->point(a, 0), r->point(a, 2), r->point(a, 4)}});
    }
    return host::Value(r->answer("CubicCurveTo"));
  });
  pathEvents.on("CubicClosePath",
                [r](host::Object&, Args) { return host::Value(r->answer("CubicClosePath")); });
  pathEvents.on("QuadraticNewPath", [r](host::Object&, Args) {
    r->pathPending = true;
    return host::Value(r->answer("QuadraticNewPath"));
  });
  pathEvents.on("QuadraticLine", [r](host::Object&, Args a) {
    r->startQuadratic(r->point(a, 0));
    if (!r->shape.empty()) r->shape.back().segments.push_back({{r->point(a, 2)}});
    return host::Value(r->answer("QuadraticLine"));
  });
  pathEvents.on("QuadraticCurve", [r](host::Object&, Args a) {
    r->startQuadratic(r->point(a, 0));
    if (!r->shape.empty()) r->shape.back().segments.push_back({{r->point(a, 2), r->point(a, 4)}});
    return host::Value(r->answer("QuadraticCurve"));
  });
  pathEvents.on("QuadraticClosePath",
                [r](host::Object&, Args) { return host::Value(r->answer("QuadraticClosePath")); });
}

// Events in the grammar of their kind: each contour opens with the first
// name, has only the middle two inside, and ends with the last.
bool wellFormed(const std::vector<std::string>& events, const char* const (&names)[4]) {
  bool open = false;
  for (const std::string& e : events) {
    if (e == names[0]) {
      if (open) return false;
      open = true;
    } else if (e == names[1] || e == names[2]) {
      if (!open) return false;
    } else if (e == names[3]) {
      if (!open) return false;
      open = false;
    } else {
      return false;
    }
  }
  return !open;
}

struct Face {
  const char* fullName;
  bool quadratic;  // the font's own curves: TrueType quadratic, CFF cubic
};

void PrintTo(const Face& face, std::ostream* out) {
  *out << face.fullName;
}

class GlyphOutlines : public StylesProgram, public testing::WithParamInterface<Face> {
 protected:
  void SetUp() override {
    StylesProgram::SetUp();
    file = path_oracle::fontFile(GetParam().fullName);
    ASSERT_FALSE(file.empty()) << GetParam().fullName;
    style = newStyle();
    style.set("FontID", fontID(GetParam().fullName));
    ASSERT_EQ(style.get("Lasterror").asInteger(), 0);
    style.set("Size", kSize);
    pathEvents = rt.create("ATSPathEventsVXN");
    listen(pathEvents, recording);
  }
  void TearDown() override {
    style = host::Object();
    pathEvents = host::Object();
    StylesProgram::TearDown();
  }

  int32_t walk(const char* method, int32_t glyph) {
    *recording = Recording{};
    return style.call(method, {pathEvents, glyph}).asInteger();
  }
  path_oracle::Outline expected(uint32_t glyph) const {
    return path_oracle::normalized(path_oracle::freeTypeOutline(file, glyph, kSize), true);
  }
  uint32_t glyphOf(char32_t c) const { return path_oracle::glyphIndex(file, c); }

  std::string file;
  host::Object style, pathEvents;
  std::shared_ptr<Recording> recording = std::make_shared<Recording>();
};

TEST_P(GlyphOutlines, CubicPathsTraceTheFontsOutline) {
  for (char32_t c : {U'g', U'O', U'&', U'@'}) {
    const uint32_t glyph = glyphOf(c);
    SCOPED_TRACE(std::string("glyph ") + std::to_string(glyph));
    EXPECT_EQ(walk("GlyphGetCubicPaths", static_cast<int32_t>(glyph)), noErr);
    EXPECT_EQ(style.get("Lasterror").asInteger(), -1);
    EXPECT_TRUE(wellFormed(recording->events, kCubicEvents));
    EXPECT_EQ(recording->widenedInexactly, 0);

    // Quadratic curves arrive raised to cubics of the same shape.
    const path_oracle::Outline font = expected(glyph);
    const path_oracle::Outline want = GetParam().quadratic ? path_oracle::elevated(font) : font;
    const path_oracle::Outline got = path_oracle::normalized(recording->shape, false);
    EXPECT_LT(path_oracle::pointDistance(got, want), kFloatTolerance)
        << "got\n"
        << path_oracle::describe(got) << "want\n"
        << path_oracle::describe(want);
  }
}

TEST_P(GlyphOutlines, QuadraticPathsTraceTheFontsOutline) {
  for (char32_t c : {U'g', U'O', U'&', U'@'}) {
    const uint32_t glyph = glyphOf(c);
    SCOPED_TRACE(std::string("glyph ") + std::to_string(glyph));
    EXPECT_EQ(walk("GlyphGetQuadraticPaths", static_cast<int32_t>(glyph)), noErr);
    EXPECT_EQ(style.get("Lasterror").asInteger(), -1);
    EXPECT_TRUE(wellFormed(recording->events, kQuadraticEvents));
    EXPECT_EQ(recording->discontinuities, 0);
    EXPECT_EQ(recording->widenedInexactly, 0);

    const path_oracle::Outline want = expected(glyph);
    const path_oracle::Outline got = path_oracle::normalized(recording->shape, false);
    if (GetParam().quadratic) {
      EXPECT_LT(path_oracle::pointDistance(got, want), kFloatTolerance)
          << "got\n"
          << path_oracle::describe(got) << "want\n"
          << path_oracle::describe(want);
    } else {
      // Cubics become quadratics: the same contours, the same shape.
      ASSERT_EQ(got.size(), want.size());
      for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_LT(std::hypot(got[i].start.x - want[i].start.x, got[i].start.y - want[i].start.y),
                  kFloatTolerance);
      }
      EXPECT_LT(path_oracle::shapeDistance(got, want), kQuadraticTolerance + kFloatTolerance);
    }
  }
}

TEST_P(GlyphOutlines, GlyphIDsAreTakenModulo65536) {
  const auto glyph = static_cast<int32_t>(glyphOf(U'g'));
  walk("GlyphGetCubicPaths", glyph);
  const std::vector<std::string> direct = recording->events;
  const path_oracle::Outline shape = recording->shape;
  ASSERT_FALSE(direct.empty());
  EXPECT_EQ(walk("GlyphGetCubicPaths", glyph + 65536), noErr);
  EXPECT_EQ(recording->events, direct);
  EXPECT_EQ(path_oracle::pointDistance(recording->shape, shape), 0.0);
}

TEST_P(GlyphOutlines, AnEmptyGlyphWalksNothingAndAnUnknownOneFails) {
  for (const char* method : {"GlyphGetCubicPaths", "GlyphGetQuadraticPaths"}) {
    SCOPED_TRACE(method);
    EXPECT_EQ(walk(method, static_cast<int32_t>(glyphOf(U' '))), noErr);
    EXPECT_TRUE(recording->events.empty());
    EXPECT_EQ(walk(method, 65535), kATSInvalidGlyphAccess);
    EXPECT_TRUE(recording->events.empty());
    EXPECT_EQ(style.get("Lasterror").asInteger(), -1);
  }
}

// A handler's nonzero status ends the walk, and the method returns it.
TEST_P(GlyphOutlines, AHandlersStatusEndsTheWalk) {
  const auto glyph = static_cast<int32_t>(glyphOf(U'O'));
  const struct {
    const char* method;
    const char* event;
    int after;
  } stops[] = {
      {"GlyphGetCubicPaths", "CubicMoveTo", 0},
      {"GlyphGetCubicPaths", "CubicCurveTo", 2},
      {"GlyphGetCubicPaths", "CubicClosePath", 0},
      {"GlyphGetQuadraticPaths", "QuadraticNewPath", 1},
      {"GlyphGetQuadraticPaths", "QuadraticCurve", 3},
      {"GlyphGetQuadraticPaths", "QuadraticClosePath", 0},
  };
  for (const auto& stop : stops) {
    SCOPED_TRACE(std::string(stop.event) + " after " + std::to_string(stop.after));
    *recording = Recording{};
    recording->stopAt = stop.event;
    recording->stopAfter = stop.after;
    recording->stopStatus = 7;
    EXPECT_EQ(style.call(stop.method, {pathEvents, glyph}).asInteger(), 7);
    ASSERT_FALSE(recording->events.empty());
    EXPECT_EQ(recording->events.back(), stop.event) << "no event after the one that stopped";
    int seen = 0;
    for (const std::string& e : recording->events) seen += e == stop.event;
    EXPECT_EQ(seen, stop.after + 1);
  }
}

// One object serves walks of both kinds; each raises only its own events.
TEST_P(GlyphOutlines, EachWalkRaisesOnlyItsOwnKindOfEvent) {
  const auto glyph = static_cast<int32_t>(glyphOf(U'&'));
  walk("GlyphGetCubicPaths", glyph);
  EXPECT_FALSE(recording->events.empty());
  EXPECT_TRUE(wellFormed(recording->events, kCubicEvents));
  walk("GlyphGetQuadraticPaths", glyph);
  EXPECT_FALSE(recording->events.empty());
  EXPECT_TRUE(wellFormed(recording->events, kQuadraticEvents));
}

INSTANTIATE_TEST_SUITE_P(Faces, GlyphOutlines,
                         testing::Values(Face{"DejaVu Sans", true}, Face{"FreeSerif", false}),
                         [](const testing::TestParamInfo<Face>& info) {
                           return std::string(info.param.quadratic ? "TrueType" : "CFF");
                         });

using OutlineMethods = StylesProgram;

// Without handlers the walk still runs to its end and succeeds.
TEST_F(OutlineMethods, AWalkWithoutHandlersSucceeds) {
  host::Object style = newStyle();
  style.set("FontID", fontID("DejaVu Sans"));
  host::Object pathEvents = rt.create("ATSPathEventsVXN");
  for (const char* method : {"GlyphGetCubicPaths", "GlyphGetQuadraticPaths"}) {
    EXPECT_EQ(style.call(method, {pathEvents, 74}).asInteger(), noErr) << method;
  }
}

TEST_F(OutlineMethods, NilPathEventsOrNoStyleFail) {
  host::Object style = newStyle();
  host::Object pathEvents = rt.create("ATSPathEventsVXN");
  auto recording = std::make_shared<Recording>();
  listen(pathEvents, recording);
  for (const char* method : {"GlyphGetCubicPaths", "GlyphGetQuadraticPaths"}) {
    SCOPED_TRACE(method);
    style.set("Lasterror", 0);
    EXPECT_EQ(style.call(method, {host::Value(), 74}).asInteger(), -1);
    EXPECT_EQ(style.get("Lasterror").asInteger(), -1);

    host::Object unmade = rt.create("ATSUStyleVXN");
    EXPECT_EQ(unmade.call(method, {pathEvents, 74}).asInteger(), kATSUInvalidStyleErr);
    EXPECT_EQ(unmade.get("Lasterror").asInteger(), -1);
  }
  EXPECT_TRUE(recording->events.empty());
}

// A handler may use the style it is walking, even dispose of it: the walk has
// what it needs and ends normally.
TEST_F(OutlineMethods, AHandlerMayChangeTheStyleItWalks) {
  host::Object style = newStyle();
  style.set("FontID", fontID("DejaVu Sans"));
  host::Object pathEvents = rt.create("ATSPathEventsVXN");
  int moves = 0;
  pathEvents.on("CubicMoveTo", [&](host::Object&, const std::vector<host::Value>&) {
    ++moves;
    style.set("Size", 99.0);
    style.call("Create");  // disposes of the style being walked
    return host::Value(0);
  });
  EXPECT_EQ(style.call("GlyphGetCubicPaths", {pathEvents, 74}).asInteger(), noErr);
  EXPECT_GT(moves, 0);
  EXPECT_EQ(liveStyles(), 1);
}

}  // namespace
