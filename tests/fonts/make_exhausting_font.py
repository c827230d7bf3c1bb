#!/usr/bin/python3
"""Writes TestExhausting.ttf: a font whose GSUB multiplies glyphs without end.

Its 'ccmp' feature has thirty lookups, each replacing every "a" with two, so
a single "a" would become 2**30 glyphs; shapers stop at their buffer's
limit. "b" is left alone.

    /usr/bin/python3 tests/fonts/make_exhausting_font.py tests/fonts/TestExhausting.ttf
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

DOUBLINGS = 30


def box(width, height):
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((50, height))
    pen.lineTo((width - 50, height))
    pen.lineTo((width - 50, 0))
    pen.closePath()
    return pen.glyph()


def main(path):
    names = [".notdef", "a", "b"]
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({0x61: "a", 0x62: "b"})
    builder.setupGlyf({name: box(500, 600) for name in names})
    builder.setupHorizontalMetrics({name: (500, 50) for name in names})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({
        "familyName": "Test Exhausting",
        "styleName": "Regular",
        "uniqueFontIdentifier": "TestExhausting-Regular",
        "fullName": "Test Exhausting Regular",
        "psName": "TestExhausting-Regular",
        "version": "Version 1.000",
    })
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    builder.setupPost()
    lookups = "\n".join(
        f"lookup double{n} {{ sub a by a a; }} double{n};" for n in range(DOUBLINGS))
    uses = "\n".join(f"lookup double{n};" for n in range(DOUBLINGS))
    builder.addOpenTypeFeatures(f"""
        languagesystem DFLT dflt;
        {lookups}
        feature ccmp {{ {uses} }} ccmp;
    """)
    builder.save(path)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "TestExhausting.ttf")
