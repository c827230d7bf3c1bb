#!/usr/bin/python3
"""Writes TestVariable.ttf: a small variable TrueType font for the tests.

Axes: wght 100..900 (default 400) and wdth 50..100 (default 100), with three
named instances. Each glyph is a box whose width grows with weight and
shrinks with width (gvar deltas, advances through the phantom points), so a
variation shows in outlines, advances and drawing alike. Its GSUB has liga
(f i -> f_i), smcp (a -> a.sc), c2sc (A -> a.sc), onum (one -> one.onum),
ss01 (B -> B.ss01, named "Flat B"), and its GPOS a kern pair (A B).

    /usr/bin/python3 tests/fonts/make_variable_font.py tests/fonts/TestVariable.ttf
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables.TupleVariation import TupleVariation

UPEM = 1000
# name: (character, width, height)
GLYPHS = {
    ".notdef": (None, 500, 700),
    "space": (0x20, 250, 0),
    "A": (0x41, 600, 700),
    "B": (0x42, 560, 700),
    "B.ss01": (None, 560, 400),
    "a": (0x61, 500, 500),
    "a.sc": (None, 520, 560),
    "f": (0x66, 320, 720),
    "i": (0x69, 240, 680),
    "f_i": (None, 600, 720),
    "one": (0x31, 500, 700),
    "one.onum": (None, 500, 480),
}
SIDE = 40  # side bearing on each side


def box(width, height):
    pen = TTGlyphPen(None)
    if height > 0:
        pen.moveTo((SIDE, 0))
        pen.lineTo((SIDE, height))
        pen.lineTo((width - SIDE, height))
        pen.lineTo((width - SIDE, 0))
        pen.closePath()
    return pen.glyph()


def deltas(height, grow):
    # The right edge and the advance move by grow; points, then the four
    # phantom points (left, right, top, bottom).
    points = [(0, 0), (0, 0), (grow, 0), (grow, 0)] if height > 0 else []
    return points + [(0, 0), (grow, 0), (0, 0), (0, 0)]


def main(path):
    names = list(GLYPHS)
    builder = FontBuilder(UPEM, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({c: n for n, (c, _, _) in GLYPHS.items() if c is not None})
    builder.setupGlyf({n: box(w, h) for n, (_, w, h) in GLYPHS.items()})
    builder.setupHorizontalMetrics({n: (w, SIDE) for n, (_, w, _) in GLYPHS.items()})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({
        "familyName": "Test Variable",
        "styleName": "Regular",
        "uniqueFontIdentifier": "TestVariable-Regular",
        "fullName": "Test Variable Regular",
        "psName": "TestVariable-Regular",
        "version": "Version 1.000",
    })
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    builder.setupPost()
    builder.setupFvar(
        axes=[("wght", 100, 400, 900, "Weight"), ("wdth", 50, 100, 100, "Width")],
        instances=[
            {"location": {"wght": 400, "wdth": 100}, "stylename": "Regular"},
            {"location": {"wght": 700, "wdth": 100}, "stylename": "Bold"},
            {"location": {"wght": 400, "wdth": 50}, "stylename": "Condensed"},
        ],
    )
    variations = {}
    for name, (_, width, height) in GLYPHS.items():
        heavier = TupleVariation({"wght": (0, 1.0, 1.0)}, deltas(height, width // 2))
        lighter = TupleVariation({"wght": (-1.0, -1.0, 0)}, deltas(height, -width // 5))
        narrower = TupleVariation({"wdth": (-1.0, -1.0, 0)}, deltas(height, -width // 2))
        variations[name] = [heavier, lighter, narrower]
    builder.setupGvar(variations)
    builder.addOpenTypeFeatures("""
        languagesystem DFLT dflt;
        feature liga { sub f i by f_i; } liga;
        feature smcp { sub a by a.sc; } smcp;
        feature c2sc { sub A by a.sc; } c2sc;
        feature onum { sub one by one.onum; } onum;
        feature ss01 {
            featureNames { name "Flat B"; };
            sub B by B.ss01;
        } ss01;
        feature kern { pos A B -80; } kern;
    """)
    builder.save(path)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "TestVariable.ttf")
