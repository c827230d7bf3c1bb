/*
 * Reads glyph outlines straight from font files with FreeType and measures how far two outlines
 * lie apart, so that tests have a reference independent of the plugin. A font's full name leads to
 * a file, the file and a character to a glyph index, and these with a size to an outline in
 * points. That outline can be raised to cubic curves and normalized before it is compared.
 * Comparison goes point by point where the structures match, or by sampled shape where they may
 * differ. No state is kept between calls: each one that reads a font opens the library and the
 * face anew.
 */
#include "styles_outline_oracle.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "outline_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace path_oracle {
namespace {

// Serves both as the start value when looking for a minimum and as the answer for outlines that
// cannot be matched.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Library {
  Library() {
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType");
  }
  ~Library() { FT_Done_FreeType(library); }
  FT_Library library = nullptr;
};

// A Face must be declared after its Library, so that it is destroyed first: FT_Done_FreeType also
// frees the faces still open, and FT_Done_Face would then work on freed memory.
struct Face {
  Face(const Library& lib, const std::string& file) {
    if (FT_New_Face(lib.library, file.c_str(), 0, &face) != 0) {
      throw std::runtime_error("cannot open " + file);
    }
  }
  ~Face() { FT_Done_Face(face); }
  FT_Face face = nullptr;
};

double distance(const Point& a, const Point& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

Point lerp(const Point& a, const Point& b, double t) {
  return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// de Casteljau on the segment's control polygon from its start point.
Point evaluate(const Point& start, const Segment& segment, double t) {
  std::vector<Point> polygon{start};
  polygon.insert(polygon.end(), segment.points.begin(), segment.points.end());
  // Each round replaces n points by n - 1 in place. Going upwards is what makes that work, as
  // polygon[i + 1] still holds the previous round's value when it is read. With x values 0, 10, 10
  // and t = 0.5 the rounds give 5, 10 and then 7.5.
  for (size_t n = polygon.size(); n > 1; --n) {
    for (size_t i = 0; i + 1 < n; ++i) polygon[i] = lerp(polygon[i], polygon[i + 1], t);
  }
  return polygon[0];
}

using Polyline = std::vector<Point>;

std::vector<Polyline> sampled(const Outline& outline) {
  constexpr int kSamples = 48;
  std::vector<Polyline> lines;
  for (const Contour& contour : outline) {
    Polyline line{contour.start};
    Point from = contour.start;
    for (const Segment& segment : contour.segments) {
      // A line needs only its end point, while a curve is cut into 48 pieces. The loop starts at 1
      // because the start point is already in the polyline.
      const int steps = segment.points.size() == 1 ? 1 : kSamples;
      for (int i = 1; i <= steps; ++i) line.push_back(evaluate(from, segment, double(i) / steps));
      from = segment.points.back();
    }
    line.push_back(contour.start);  // every contour is closed
    lines.push_back(line);
  }
  return lines;
}

double distanceToSegment(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // A piece of no length, such as a closing line onto the start, would divide by zero; t = 0
  // measures to its single point instead.
  double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  // Keeps the foot of the perpendicular on the piece. For p (5, 3) and a piece from (0, 0) to (4,
  // 0), t is 20 / 16 = 1.25 and becomes 1, so the distance is taken to the end (4, 0).
  t = std::clamp(t, 0.0, 1.0);
  return distance(p, Point{a.x + t * dx, a.y + t * dy});
}

// One direction only: the sample of the first shape that lies farthest from the second. An empty
// first shape gives 0, and points measured against an empty second one give infinity.
double strayDistance(const std::vector<Polyline>& from, const std::vector<Polyline>& to) {
  double worst = 0;
  for (const Polyline& line : from) {
    for (const Point& p : line) {
      double nearest = kInfinity;
      for (const Polyline& other : to) {
        for (size_t i = 0; i + 1 < other.size(); ++i) {
          nearest = std::min(nearest, distanceToSegment(p, other[i], other[i + 1]));
        }
      }
      worst = std::max(worst, nearest);
    }
  }
  return worst;
}

}  // namespace

std::string fontFile(const std::string& fullName) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FULLNAME, reinterpret_cast<const FcChar8*>(fullName.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  std::string file;
  FcChar8* path = nullptr;
  if (fonts != nullptr && fonts->nfont > 0 &&
      FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &path) == FcResultMatch) {
    // The path belongs to the font set, so it is copied before the set is destroyed.
    file = reinterpret_cast<const char*>(path);
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return file;
}

// FreeType answers 0, the missing glyph, for a character the font does not map.
uint32_t glyphIndex(const std::string& file, uint32_t character) {
  Library lib;
  Face face(lib, file);
  return FT_Get_Char_Index(face.face, character);
}

Outline freeTypeOutline(const std::string& file, uint32_t glyph, double size) {
  Library lib;
  Face face(lib, file);
  if (FT_Load_Glyph(face.face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0 ||
      face.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    throw std::runtime_error("no outline for glyph " + std::to_string(glyph));
  }
  // The points were loaded in font units. At size 48 in a font of 2048 units per em, 1024 units
  // become 24 points.
  const double scale = size / face.face->units_per_EM;
  Outline result;
  for (const outline_reference::Segment& raw :
       outline_reference::segmentsOf(face.face->glyph->outline)) {
    std::vector<Point> points;
    for (const outline_reference::Point& p : raw.points)
      points.push_back({p.x * scale, p.y * scale});
    // A move opens a contour and anything else extends the last one, so the first segment of a
    // glyph has to be a move.
    if (raw.kind == 'M') {
      result.push_back(Contour{points[0], {}});
    } else {
      result.back().segments.push_back(Segment{points});
    }
  }
  return result;
}

Outline elevated(const Outline& quadratic) {
  Outline cubic = quadratic;
  for (Contour& contour : cubic) {
    Point from = contour.start;
    for (Segment& segment : contour.segments) {
      if (segment.points.size() == 2) {
        // Copied out first, because the assignment below replaces the vector they come from.
        const Point control = segment.points[0], to = segment.points[1];
        // The cubic's controls lie two thirds of the way from each end to the quadratic's control:
        // 0, 3, 6 becomes 0, 2, 4, 6.
        segment.points = {lerp(from, control, 2.0 / 3), lerp(to, control, 2.0 / 3), to};
      }
      from = segment.points.back();
    }
  }
  return cubic;
}

Outline normalized(const Outline& outline, bool flipY) {
  constexpr double kNoLength = 1e-6;
  Outline result;
  for (const Contour& contour : outline) {
    Contour kept{contour.start, {}};
    Point from = contour.start;
    for (const Segment& segment : contour.segments) {
      // Measured from the last end point that was kept, so a run of tiny lines cannot add up to an
      // unnoticed gap. Curves stay whatever their length.
      if (segment.points.size() == 1 && distance(from, segment.points[0]) < kNoLength) continue;
      kept.segments.push_back(segment);
      from = segment.points.back();
    }
    result.push_back(kept);
  }
  if (flipY) {
    for (Contour& contour : result) {
      contour.start.y = -contour.start.y;
      for (Segment& segment : contour.segments) {
        for (Point& p : segment.points) p.y = -p.y;
      }
    }
  }
  return result;
}

// A differing count of contours, segments or points gives infinity, which fails a tolerance check
// without a separate test of the structure.
double pointDistance(const Outline& a, const Outline& b) {
  if (a.size() != b.size()) return kInfinity;
  double worst = 0;
  for (size_t c = 0; c < a.size(); ++c) {
    if (a[c].segments.size() != b[c].segments.size()) return kInfinity;
    worst = std::max(worst, distance(a[c].start, b[c].start));
    for (size_t s = 0; s < a[c].segments.size(); ++s) {
      const auto& pa = a[c].segments[s].points;
      const auto& pb = b[c].segments[s].points;
      if (pa.size() != pb.size()) return kInfinity;
      for (size_t i = 0; i < pa.size(); ++i) worst = std::max(worst, distance(pa[i], pb[i]));
    }
  }
  return worst;
}

double shapeDistance(const Outline& a, const Outline& b) {
  const std::vector<Polyline> sa = sampled(a), sb = sampled(b);
  // Both directions are needed: if one outline lacks an inner contour, its own points all lie on
  // the other, and only the way back shows the difference.
  return std::max(strayDistance(sa, sb), strayDistance(sb, sa));
}

// One line of text per contour, such as M(0,0) L(10,0) Q(10,5)(0,5) Z, with the letter chosen by
// the segment's number of points.
std::string describe(const Outline& outline) {
  std::ostringstream out;
  for (const Contour& contour : outline) {
    out << "M(" << contour.start.x << "," << contour.start.y << ")";
    for (const Segment& segment : contour.segments) {
      out << (segment.points.size() == 1 ? " L" : segment.points.size() == 2 ? " Q" : " C");
      for (const Point& p : segment.points) out << "(" << p.x << "," << p.y << ")";
    }
    out << " Z\n";
  }
  return out.str();
}

}  // namespace path_oracle
