// Glyph outlines through the platform library's C interface, checked against
// the glyph's points as FreeType reads them from the font, with the implied
// on-curve points computed here.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include "outline_reference.h"
#include "test_font_files.h"

#include FT_MULTIPLE_MASTERS_H

namespace {

// The pinned fonts (tests/fonts.conf): quadratic and cubic outlines.
const char* const kTrueTypeFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kCffFile = "/usr/share/fonts/opentype/freefont/FreeSerif.otf";
// A variable TrueType font (fonts-inter-variable): axes wght and slnt.
const char* const kVariableFile = "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf";

// Bounds the distance between two points, not each coordinate. It also decides when a chain of
// quadratics has arrived at the end of its cubic.
constexpr double kSamePoint = 1e-4;  // points, float rounding included
// An absolute distance in points, 0.015625, which does not grow with the style's size.
constexpr double kQuadraticTolerance = 1.0 / 64;

struct Point {
  double x, y;
};

// t is not clamped, so a value outside 0 to 1 gives a point beyond a or b; distanceToSegment
// clamps before it calls this.
Point lerp(Point a, Point b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
// De Casteljau's construction: interpolate along both control legs, then between the two results.
// With x values 0, 3, 0 and t = 0.5 the legs give 1.5 and 1.5, so the curve is at 1.5.
Point quadraticAt(Point p0, Point c, Point p1, double t) {
  return lerp(lerp(p0, c, t), lerp(c, p1, t), t);
}
// One more de Casteljau level: the two quadratics overlap in c1 and c2, and blending them by the
// same t gives the cubic.
Point cubicAt(Point p0, Point c1, Point c2, Point p1, double t) {
  return lerp(quadraticAt(p0, c1, c2, t), quadraticAt(c1, c2, p1, t), t);
}
double distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The reference segments of a glyph, scaled to points with y downward as the
// walks report them. Kind 'M', 'L', 'Q' (control, end) or 'C' (two controls,
// end).
struct Segment {
  char kind;
  std::vector<Point> points;
};

// Holds its own FreeType library and face, so settings made on the face, such as variation
// coordinates, stay within one test's oracle and do not reach the platform library.
struct Oracle {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  explicit Oracle(const char* file) {
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, file, 0, &face), 0);
  }
  ~Oracle() {
    // The face goes first, because FT_Done_FreeType also destroys the faces the library still has,
    // and a later FT_Done_Face would touch freed memory.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }

  // FreeType answers 0, the missing glyph, for a character that the face does not map.
  GlyphID glyph(char character) const { return FT_Get_Char_Index(face, character); }
  // Glyph ids run from 0 to one less than this, so the count itself is the first id that is out of
  // range.
  GlyphID glyphCount() const { return static_cast<GlyphID>(face->num_glyphs); }

  // Loads the glyph unhinted in font units and scales it here in double, so no grid fitting or
  // 26.6 rounding enters the reference. At 24 points a face of 2048 units per em has a scale of
  // 0.01171875. The result follows the face's current variation coordinates and is a copy, since
  // the next load overwrites the glyph slot.
  std::vector<Segment> outline(GlyphID glyph, double size) const {
    EXPECT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE), 0);
    const double scale = size / face->units_per_EM;
    std::vector<Segment> segments;
    for (const outline_reference::Segment& raw :
         outline_reference::segmentsOf(face->glyph->outline)) {
      Segment segment{raw.kind, {}};
      for (const outline_reference::Point& p : raw.points) {
        // Font units have y upward, so y changes sign here to match the walks.
        segment.points.push_back({p.x * scale, -p.y * scale});
      }
      segments.push_back(segment);
    }
    return segments;
  }
};

size_t countOf(const std::vector<Segment>& outline, char kind) {
  size_t count = 0;
  for (const Segment& segment : outline) count += segment.kind == kind;
  return count;
}

// What the callbacks received, in order; a callback answers stopStatus once
// the event numbered stopAt (from 0) has arrived.
struct Event {
  std::string name;
  std::vector<Point> points;
  // Coordinates must be equal to the bit's value, without tolerance: this compares two walks of
  // the same glyph by the same library, where rounding gives no reason to differ.
  bool operator==(const Event& other) const {
    if (name != other.name || points.size() != other.points.size()) return false;
    for (size_t i = 0; i < points.size(); ++i) {
      if (points[i].x != other.points[i].x || points[i].y != other.points[i].y) return false;
    }
    return true;
  }
};

struct Recorder {
  std::vector<Event> events;
  // The default never stops a walk: SIZE_MAX + 1 wraps to 0, while the event count compared with
  // it is at least 1 after the push.
  size_t stopAt = SIZE_MAX;
  OSStatus stopStatus = noErr;

  // Every callback ends up here. The C interface passes plain function pointers, so the callbacks
  // are static and the recorder travels through the data pointer.
  static OSStatus record(void* data, const char* name, std::vector<Point> points) {
    auto* self = static_cast<Recorder*>(data);
    self->events.push_back({name, std::move(points)});
    // The event is stored before the comparison, so the one that stops the walk is recorded too.
    // With stopAt 2 the third event makes the size 3 and returns stopStatus.
    return self->events.size() == self->stopAt + 1 ? self->stopStatus : OSStatus{noErr};
  }
  // Copies the coordinates, so an event does not depend on the pointer once the callback has
  // returned. Widening float to double loses nothing.
  static Point at(const Float32Point* p) { return {p->x, p->y}; }

  static OSStatus moveTo(const Float32Point* p, void* data) {
    return record(data, "CubicMoveTo", {at(p)});
  }
  static OSStatus lineTo(const Float32Point* p, void* data) {
    return record(data, "CubicLineTo", {at(p)});
  }
  static OSStatus curveTo(const Float32Point* c1, const Float32Point* c2, const Float32Point* p,
                          void* data) {
    return record(data, "CubicCurveTo", {at(c1), at(c2), at(p)});
  }
  static OSStatus cubicClose(void* data) { return record(data, "CubicClosePath", {}); }
  // A new path brings no coordinates; where the contour starts is seen only from the first point
  // of the line or curve that follows.
  static OSStatus newPath(void* data) { return record(data, "QuadraticNewPath", {}); }
  // The quadratic callbacks receive the start point as well as the end, unlike the cubic ones,
  // which continue from the last point.
  static OSStatus line(const Float32Point* p1, const Float32Point* p2, void* data) {
    return record(data, "QuadraticLine", {at(p1), at(p2)});
  }
  static OSStatus curve(const Float32Point* p1, const Float32Point* c, const Float32Point* p2,
                        void* data) {
    return record(data, "QuadraticCurve", {at(p1), at(c), at(p2)});
  }
  static OSStatus quadraticClose(void* data) { return record(data, "QuadraticClosePath", {}); }
};

// Shares its signature with walkQuadratic, so tests can run both through a Walk pointer. The
// result pointer may be null when a test needs only the returned status.
OSStatus walkCubic(ATSUStyle style, GlyphID glyph, Recorder* recorder, OSStatus* result) {
  return ATSUGlyphGetCubicPaths(style, glyph, Recorder::moveTo, Recorder::lineTo, Recorder::curveTo,
                                Recorder::cubicClose, recorder, result);
}

OSStatus walkQuadratic(ATSUStyle style, GlyphID glyph, Recorder* recorder, OSStatus* result) {
  return ATSUGlyphGetQuadraticPaths(style, glyph, Recorder::newPath, Recorder::line,
                                    Recorder::curve, Recorder::quadraticClose, recorder, result);
}

using Walk = OSStatus (*)(ATSUStyle, GlyphID, Recorder*, OSStatus*);

void expectSamePoint(Point actual, Point expected) {
  EXPECT_LT(distance(actual, expected), kSamePoint)
      << "(" << actual.x << ", " << actual.y << ") vs (" << expected.x << ", " << expected.y << ")";
}

// Reads the events one by one against the oracle's contours.
class EventCursor {
 public:
  // Keeps a reference, so the vector must outlive the cursor and must not change while it is being
  // read.
  explicit EventCursor(const std::vector<Event>& events) : events_(events) {}

  // Takes one event and moves on even if its name is wrong, so a single mismatch does not hold up
  // the rest. Past the end it records a failure and returns an event without points, on which a
  // caller's at(0) throws instead of reading out of bounds.
  const Event& next(const char* name) {
    // Static, so that the returned reference stays valid after the call.
    static const Event none{"(none)", {}};
    EXPECT_LT(index_, events_.size()) << "missing " << name;
    const Event& event = index_ < events_.size() ? events_[index_++] : none;
    EXPECT_EQ(event.name, name) << "event " << index_ - 1;
    return event;
  }
  // Looks without consuming or failing, for a caller that cannot know how many events of a kind
  // will come. Null means the end.
  const Event* peek() const { return index_ < events_.size() ? &events_[index_] : nullptr; }
  bool atEnd() const { return index_ == events_.size(); }

 private:
  const std::vector<Event>& events_;
  size_t index_ = 0;
};

ATSUFontID fontNamed(const char* postScriptName) {
  CFStringRef name = CFStringCreateWithCString(nullptr, postScriptName, kCFStringEncodingASCII);
  const ATSFontRef font = ATSFontFindFromPostScriptName(name, kATSOptionFlagsDefault);
  // The string came from a Create function, so it is released here; the font reference is a plain
  // id and needs no release.
  CFRelease(name);
  return font;
}

class OutlineTest : public ::testing::Test {
 protected:
  // Disposal must succeed for every style a test made, even one whose font has since been
  // deactivated. The count is taken afterwards, so a style reference kept by a walk would show up
  // as a live object.
  void TearDown() override {
    for (ATSUStyle style : styles_) EXPECT_EQ(ATSUDisposeStyle(style), noErr);
    EXPECT_EQ(PlatformLiveObjectCount("ATSUStyle"), 0u);
  }

  // A style of the font, at size points unless size is 0 (left unset).
  ATSUStyle styleOf(ATSUFontID font, double size) {
    ATSUStyle style = nullptr;
    EXPECT_EQ(ATSUCreateStyle(&style), noErr);
    // Registered before any attribute is set, so TearDown disposes of the style even when setting
    // them fails.
    styles_.push_back(style);
    // Fixed is 16.16: a size of 36.5 becomes 2392064.
    const Fixed fixedSize = static_cast<Fixed>(size * 65536);
    // The size tag stands last, so that passing a count of 1 leaves it out and sets the font
    // alone.
    const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag};
    const ByteCount sizes[] = {sizeof(font), sizeof(fixedSize)};
    ATSUAttributeValuePtr values[] = {&font, const_cast<Fixed*>(&fixedSize)};
    EXPECT_EQ(ATSUSetAttributes(style, size > 0 ? 2 : 1, tags, sizes, values), noErr);
    return style;
  }

  std::vector<ATSUStyle> styles_;
};

// The events of a cubic walk; quadratic segments come as the cubic that
// traces the same curve at every parameter.
void expectCubicWalk(const std::vector<Segment>& outline, const std::vector<Event>& events) {
  EventCursor cursor(events);
  Point current{0, 0};
  bool open = false;
  for (const Segment& segment : outline) {
    const Point end = segment.points.back();
    switch (segment.kind) {
      case 'M':
        // The reference has no segment for a close, so one is expected before each further 'M' and
        // once more after the last segment. An outline without segments expects no events at all.
        if (open) cursor.next("CubicClosePath");
        expectSamePoint(cursor.next("CubicMoveTo").points.at(0), end);
        open = true;
        break;
      case 'L':
        expectSamePoint(cursor.next("CubicLineTo").points.at(0), end);
        break;
      case 'Q': {
        const std::vector<Point>& cubic = cursor.next("CubicCurveTo").points;
        // ASSERT_EQ leaves this helper before the indexing below can read past the points of a
        // wrong event.
        ASSERT_EQ(cubic.size(), 3u);
        // Comparing curves instead of controls avoids assuming how the cubic was derived. A
        // quadratic with x values 0, 3, 0 equals the cubic 0, 2, 2, 0: both give 1.5 at t = 0.5.
        // The step 0.125 is exact in binary, so t reaches 1.0 and the end point is checked.
        for (double t = 0; t <= 1.0; t += 0.125) {
          expectSamePoint(cubicAt(current, cubic[0], cubic[1], cubic[2], t),
                          quadraticAt(current, segment.points[0], end, t));
        }
        break;
      }
      case 'C': {
        const std::vector<Point>& cubic = cursor.next("CubicCurveTo").points;
        ASSERT_EQ(cubic.size(), 3u);
        // A cubic outline needs no conversion here, so its controls must arrive as they are.
        for (size_t i = 0; i < 3; ++i) expectSamePoint(cubic[i], segment.points[i]);
        break;
      }
    }
    current = end;
  }
  if (open) cursor.next("CubicClosePath");
  EXPECT_TRUE(cursor.atEnd());
}

// Projects p onto the line through a and b and clamps the foot to the segment. For p = 5, a = 0, b
// = 2 on one axis, t is 10 / 4 = 2.5, clamped to 1, which gives the distance 3. A segment of no
// length counts as the point a.
double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  const double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  return distance(p, lerp(a, b, std::clamp(t, 0.0, 1.0)));
}

// The smallest distance from p to the curve, taken as a fine polyline.
template <class Curve>
double distanceToCurve(Point p, const Curve& curveAt) {
  // The gap between a chord and its curve shrinks with the square of the step, so a thousand
  // chords keep it far below the tolerance for glyph-sized curves.
  constexpr int kSteps = 1000;
  double nearest = INFINITY;
  Point previous = curveAt(0.0);
  for (int i = 1; i <= kSteps; ++i) {
    const Point next = curveAt(static_cast<double>(i) / kSteps);
    nearest = std::min(nearest, distanceToSegment(p, previous, next));
    previous = next;
  }
  return nearest;
}

// Quadratics standing for one cubic: from its start to its end, each point of
// either within the tolerance of the other.
void expectQuadraticsNearCubic(Point start, const Segment& cubic, EventCursor* cursor) {
  const Point c1 = cubic.points[0], c2 = cubic.points[1], end = cubic.points[2];
  std::vector<std::vector<Point>> pieces;
  Point from = start;
  // Testing for empty first makes the loop take at least one piece, even for a cubic that ends
  // where it starts.
  while (pieces.empty() || distance(from, end) >= kSamePoint) {
    const Event* event = cursor->peek();
    // Peeking leaves an event of another kind for the caller to read. The limit on pieces ends a
    // chain that never reaches the end point.
    if (event == nullptr || event->name != "QuadraticCurve" || pieces.size() > 64) {
      ADD_FAILURE() << "quadratics do not reach the end of the cubic";
      return;
    }
    const std::vector<Point>& piece = cursor->next("QuadraticCurve").points;
    // Each piece has to begin where the one before it ended, so the chain has no gaps.
    expectSamePoint(piece.at(0), from);
    pieces.push_back(piece);
    from = piece.at(2);
  }
  const auto onCubic = [&](double t) { return cubicAt(start, c1, c2, end, t); };
  // First direction: 17 samples of every piece must lie near the cubic, so no quadratic strays
  // from it.
  for (const std::vector<Point>& piece : pieces) {
    for (double s = 0; s <= 1.0; s += 0.0625) {
      EXPECT_LE(distanceToCurve(quadraticAt(piece[0], piece[1], piece[2], s), onCubic),
                kQuadraticTolerance);
    }
  }
  // Second direction: 33 samples of the cubic must lie near some piece. This catches a chain that
  // stays close to the cubic but leaves part of it out, which the first direction would accept.
  for (double t = 0; t <= 1.0; t += 0.03125) {
    double nearest = INFINITY;
    for (const std::vector<Point>& piece : pieces) {
      nearest = std::min(nearest, distanceToCurve(onCubic(t), [&](double s) {
                           return quadraticAt(piece[0], piece[1], piece[2], s);
                         }));
    }
    EXPECT_LE(nearest, kQuadraticTolerance);
  }
}

// The events of a quadratic walk: lines and quadratics as they are, cubics
// as quadratics within 1/64 point.
void expectQuadraticWalk(const std::vector<Segment>& outline, const std::vector<Event>& events) {
  EventCursor cursor(events);
  Point current{0, 0};
  bool open = false;
  for (const Segment& segment : outline) {
    const Point end = segment.points.back();
    switch (segment.kind) {
      case 'M':
        if (open) cursor.next("QuadraticClosePath");
        cursor.next("QuadraticNewPath");
        open = true;
        break;
      case 'L': {
        const std::vector<Point>& line = cursor.next("QuadraticLine").points;
        // The start is compared as well; for the first segment of a contour this is what checks
        // the position of its 'M'.
        expectSamePoint(line.at(0), current);
        expectSamePoint(line.at(1), end);
        break;
      }
      case 'Q': {
        const std::vector<Point>& curve = cursor.next("QuadraticCurve").points;
        expectSamePoint(curve.at(0), current);
        expectSamePoint(curve.at(1), segment.points[0]);
        expectSamePoint(curve.at(2), end);
        break;
      }
      case 'C':
        // Takes as many events as the cubic was split into, so the cursor moves by a varying
        // number here.
        expectQuadraticsNearCubic(current, segment, &cursor);
        break;
    }
    // Continues from the reference's end point, not the recorded one, so small differences cannot
    // add up along the contour.
    current = end;
  }
  if (open) cursor.next("QuadraticClosePath");
  EXPECT_TRUE(cursor.atEnd());
}

TEST_F(OutlineTest, TrueTypeGlyphMatchesFreeType) {
  const Oracle oracle(kTrueTypeFile);
  const ATSUFontID font = fontNamed("DejaVuSans");
  ASSERT_NE(font, 0u);
  const GlyphID g = oracle.glyph('g');
  const std::vector<Segment> at24 = oracle.outline(g, 24);
  // Without curves, and a second contour to force a close between paths, the comparison would
  // leave those cases untested.
  ASSERT_GT(countOf(at24, 'Q'), 0u);
  ASSERT_GT(countOf(at24, 'M'), 1u);

  Recorder cubic;
  // Starts nonzero, so that finding noErr afterwards proves the walk wrote it.
  OSStatus result = 1;
  EXPECT_EQ(walkCubic(styleOf(font, 24), g, &cubic, &result), noErr);
  EXPECT_EQ(result, noErr);
  expectCubicWalk(at24, cubic.events);

  // Without a size the style's default 12 points apply.
  Recorder quadratic;
  EXPECT_EQ(walkQuadratic(styleOf(font, 0), g, &quadratic, &result), noErr);
  expectQuadraticWalk(oracle.outline(g, 12), quadratic.events);
}

// A variable font's glyph is walked as FreeType outlines it at the style's
// coordinates, each axis kept in its range.
TEST_F(OutlineTest, VariedGlyphMatchesFreeTypeAtTheStylesCoordinates) {
  // Keeps the font activated until the test ends, which covers both the lookup by name and the
  // walk.
  const ActivatedTestFont activated(kVariableFile);
  const ATSUFontID font = fontNamed("Inter");
  ASSERT_NE(font, 0u);
  const Oracle oracle(kVariableFile);
  const GlyphID g = oracle.glyph('g');
  const std::vector<Segment> plain = oracle.outline(g, 24);
  FT_Fixed coordinates[] = {650 * 65536, -10 * 65536};  // wght 650, slnt -12 kept at -10
  ASSERT_EQ(FT_Set_Var_Design_Coordinates(oracle.face, 2, coordinates), 0);
  const std::vector<Segment> varied = oracle.outline(g, 24);
  // Makes sure the coordinates really move the outline; otherwise a walk that ignored them would
  // pass.
  ASSERT_NE(varied.front().points.front().x, plain.front().points.front().x);

  const ATSUStyle style = styleOf(font, 24);
  const ATSUFontVariationAxis axes[] = {0x77676874, 0x736C6E74};  // 'wght', 'slnt'
  // The slant goes in as -12 while the reference was set to -10, so a match shows that the value
  // is limited to the axis's range.
  const ATSUFontVariationValue values[] = {650 * 65536, -12 * 65536};
  ASSERT_EQ(ATSUSetVariations(style, 2, axes, values), noErr);
  Recorder quadratic;
  OSStatus result = 1;
  EXPECT_EQ(walkQuadratic(style, g, &quadratic, &result), noErr);
  expectQuadraticWalk(varied, quadratic.events);
}

// At a size of one point per font unit the implied on-curve points fall on
// half units, and the walks give them exactly (floats hold them).
TEST_F(OutlineTest, ImpliedPointsAreExactMidpoints) {
  const Oracle oracle(kTrueTypeFile);
  const ATSUFontID font = fontNamed("DejaVuSans");
  const double unitsPerEm = oracle.face->units_per_EM;
  for (char c : {'o', 'g', 'S'}) {
    SCOPED_TRACE(c);
    const GlyphID g = oracle.glyph(c);
    // Size and units per em cancel to a scale of 1, so coordinates are whole units. An implied
    // point between 101 and 104 is then 102.5.
    const std::vector<Segment> reference = oracle.outline(g, unitsPerEm);
    const auto isHalfUnit = [](const Point& p) {
      return p.x != std::floor(p.x) || p.y != std::floor(p.y);
    };
    ASSERT_TRUE(std::any_of(reference.begin(), reference.end(), [&](const Segment& s) {
      return isHalfUnit(s.points.back());
    })) << "the glyph has implied points off the unit grid";

    Recorder quadratic;
    ASSERT_EQ(walkQuadratic(styleOf(font, unitsPerEm), g, &quadratic, nullptr), noErr);
    std::vector<Point> ends;
    for (const Event& event : quadratic.events) {
      if (event.name == "QuadraticCurve" || event.name == "QuadraticLine") {
        ends.push_back(event.points.back());
      }
    }
    std::vector<Point> expected;
    for (const Segment& segment : reference) {
      if (segment.kind != 'M') expected.push_back(segment.points.back());
    }
    // Lines and quadratics pass through one for one, so the counts agree and equal indexes mean
    // the same segment.
    ASSERT_EQ(ends.size(), expected.size());
    for (size_t i = 0; i < ends.size(); ++i) {
      // EXPECT_EQ instead of a tolerance: halves are exact in both float and double, so any
      // difference is an error in the midpoint.
      EXPECT_EQ(ends[i].x, expected[i].x) << i;
      EXPECT_EQ(ends[i].y, expected[i].y) << i;
    }
  }
}

TEST_F(OutlineTest, CffGlyphMatchesFreeType) {
  const Oracle oracle(kCffFile);
  const ATSUFontID font = fontNamed("FreeSerif");
  ASSERT_NE(font, 0u);
  const GlyphID g = oracle.glyph('g');
  const std::vector<Segment> outline = oracle.outline(g, 36.5);
  ASSERT_GT(countOf(outline, 'C'), 0u);
  ATSUStyle style = styleOf(font, 36.5);

  Recorder cubic;
  EXPECT_EQ(walkCubic(style, g, &cubic, nullptr), noErr);
  expectCubicWalk(outline, cubic.events);

  Recorder quadratic;
  OSStatus result = 1;
  EXPECT_EQ(walkQuadratic(style, g, &quadratic, &result), noErr);
  EXPECT_EQ(result, noErr);
  expectQuadraticWalk(outline, quadratic.events);
  // Moves, lines and closes have one event in either walk, so a higher count can only come from
  // cubics split into several quadratics.
  EXPECT_GT(quadratic.events.size(), cubic.events.size()) << "large cubics take several pieces";
}

// A nonzero result ends the walk at once and comes back both ways.
TEST_F(OutlineTest, CallbackStatusEndsTheWalk) {
  const Oracle oracle(kCffFile);
  ATSUStyle style = styleOf(fontNamed("FreeSerif"), 24);
  const GlyphID g = oracle.glyph('g');
  for (Walk walk : {walkCubic, walkQuadratic}) {
    Recorder all;
    // A full walk first, to learn how many events there are and to choose stops that exist.
    ASSERT_EQ(walk(style, g, &all, nullptr), noErr);
    // The first, a middle and the last event. The last one shows that a status is still reported
    // when nothing remains to be walked.
    for (size_t stopAt : {size_t{0}, all.events.size() / 2, all.events.size() - 1}) {
      SCOPED_TRACE(all.events[stopAt].name);
      Recorder stopped;
      stopped.stopAt = stopAt;
      stopped.stopStatus = 7;
      OSStatus result = noErr;
      EXPECT_EQ(walk(style, g, &stopped, &result), 7);
      EXPECT_EQ(result, 7);
      // Exactly the events up to the stop: a further callback, even a close, would make the count
      // larger.
      EXPECT_EQ(stopped.events.size(), stopAt + 1);
    }
  }
}

TEST_F(OutlineTest, EmptyMissingAndRefusedGlyphs) {
  const Oracle oracle(kTrueTypeFile);
  ATSUStyle style = styleOf(fontNamed("DejaVuSans"), 24);
  for (Walk walk : {walkCubic, walkQuadratic}) {
    const struct {
      ATSUStyle style;
      GlyphID glyph;
      OSStatus status;
    } cases[] = {
        {style, oracle.glyph(' '), noErr},
        {style, oracle.glyphCount(), kATSInvalidGlyphAccess},
        {style, 0xFFFF, kATSInvalidGlyphAccess},
        {nullptr, oracle.glyph('g'), kATSUInvalidStyleErr},
    };
    for (const auto& glyph : cases) {
      SCOPED_TRACE(glyph.glyph);
      Recorder recorder;
      EXPECT_EQ(walk(glyph.style, glyph.glyph, &recorder, nullptr), glyph.status);
      EXPECT_TRUE(recorder.events.empty());
    }
  }
  // One callback missing is enough for a refusal, although style and glyph are valid. The data
  // pointer is null, so the refusal must come before any callback runs, since moveTo would write
  // through it.
  EXPECT_EQ(ATSUGlyphGetCubicPaths(style, oracle.glyph('g'), Recorder::moveTo, nullptr,
                                   Recorder::curveTo, Recorder::cubicClose, nullptr, nullptr),
            paramErr);
}

// The outline is read before the walk, so a callback may ask for another.
TEST_F(OutlineTest, CallbackMayWalkAgain) {
  const Oracle oracle(kTrueTypeFile);
  struct Nested {
    ATSUStyle style;
    GlyphID glyph;
    // Starts nonzero, so noErr at the end also proves that the callback ran.
    OSStatus inner = 1;
  } nested{styleOf(fontNamed("DejaVuSans"), 24), oracle.glyph('o')};
  // Lambdas without captures convert to the plain function pointers the interface takes; state
  // goes through the data pointer.
  const auto moveTo = [](const Float32Point*, void* data) {
    auto* self = static_cast<Nested*>(data);
    Recorder inner;
    self->inner = walkCubic(self->style, self->glyph, &inner, nullptr);
    return OSStatus{noErr};
  };
  const auto ignore = [](void*) { return OSStatus{noErr}; };
  const auto ignorePoint = [](const Float32Point*, void*) { return OSStatus{noErr}; };
  const auto ignoreCurve = [](const Float32Point*, const Float32Point*, const Float32Point*,
                              void*) { return OSStatus{noErr}; };
  EXPECT_EQ(ATSUGlyphGetCubicPaths(nested.style, nested.glyph, moveTo, ignorePoint, ignoreCurve,
                                   ignore, &nested, nullptr),
            noErr);
  EXPECT_EQ(nested.inner, noErr);
}

std::vector<ATSUFontID> allFonts() {
  ItemCount count = 0;
  EXPECT_EQ(ATSUFontCount(&count), noErr);
  std::vector<ATSUFontID> fonts(count);
  // The first call gives the size for the buffer; this one fills it and writes the count back.
  EXPECT_EQ(ATSUGetFontIDs(fonts.data(), count, &count), noErr);
  return fonts;
}

// Threads walking every font at once, more fonts than the platform keeps
// faces for, each get the outlines a lone walk gets.
TEST_F(OutlineTest, ConcurrentWalksOfManyFonts) {
  constexpr GlyphID kGlyph = 10;
  std::vector<ATSUStyle> styles;
  std::vector<std::vector<Event>> expected;
  for (ATSUFontID font : allFonts()) {
    styles.push_back(styleOf(font, 24));
    Recorder alone;
    EXPECT_EQ(walkCubic(styles.back(), kGlyph, &alone, nullptr), noErr);
    // The outlines of lone walks are gathered before any thread starts and are only read after
    // that, so they need no lock.
    expected.push_back(alone.events);
  }
  ASSERT_GT(styles.size(), 16u);
  // One counter per thread. Each thread writes only its own element, and the totals are read after
  // the joins.
  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < mismatches.size(); ++t) {
    threads.emplace_back([&, t] {
      for (size_t round = 0; round < 20 * styles.size(); ++round) {
        // Every other walk is of the first font, so faces are also shared.
        const size_t which = round % 2 == 0 ? 0 : (round * (2 * t + 1) + t) % styles.size();
        Recorder recorder;
        const bool walked = walkCubic(styles[which], kGlyph, &recorder, nullptr) == noErr;
        mismatches[t] += !walked || !(recorder.events == expected[which]);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(mismatches.size(), 0));
}

// A font activated from memory and deactivated while a style names it.
TEST_F(OutlineTest, DeactivatedFontIsRefused) {
  std::ifstream file(kCffFile, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ATSFontContainerRef container = 0;
  ASSERT_EQ(ATSFontActivateFromMemory(data.data(), data.size(), kATSFontContextLocal,
                                      kATSFontFormatUnspecified, nullptr, kATSOptionFlagsDefault,
                                      &container),
            noErr);
  data.assign(data.size(), '\0');  // the catalogue keeps its own copy

  ATSUFontID activated = 0;
  // Searches by container, because the same font file is also found by name in other tests and a
  // lookup by name could return that copy.
  for (ATSUFontID font : allFonts()) {
    ATSFontContainerRef of = 0;
    if (ATSFontGetContainer(font, kATSOptionFlagsDefault, &of) == noErr && of == container) {
      activated = font;
    }
  }
  ASSERT_NE(activated, 0u);

  const Oracle oracle(kCffFile);
  ATSUStyle style = styleOf(activated, 24);
  Recorder before;
  // The walk must work before the deactivation, or the refusal afterwards would prove nothing.
  EXPECT_EQ(walkCubic(style, oracle.glyph('g'), &before, nullptr), noErr);
  EXPECT_FALSE(before.events.empty());

  ASSERT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault), noErr);
  Recorder after;
  EXPECT_EQ(walkCubic(style, oracle.glyph('g'), &after, nullptr), kATSUInvalidFontErr);
  EXPECT_TRUE(after.events.empty());
  const ATSUAttributeTag tag = kATSUFontTag;
  const ByteCount size = sizeof(activated);
  ATSUAttributeValuePtr value = &activated;
  // Naming the font anew is refused as well, not just walking a style that already has it.
  EXPECT_EQ(ATSUSetAttributes(style, 1, &tag, &size, &value), kATSUInvalidFontErr);
}

}  // namespace
