#!/usr/bin/python3
"""Writes TestSymbol.ttf: a font whose one character map is a Microsoft symbol
cmap (platform 3, encoding 0), as symbol and dingbat fonts made for Windows
are: its codes are U+F020-F0FF, which text also reaches as U+0020-00FF.

    space U+F020, alpha U+F061 ("a"), bullet U+F0B7

    /usr/bin/python3 tests/fonts/make_symbol_font.py tests/fonts/TestSymbol.ttf
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

# name: advance
GLYPHS = {".notdef": 500, "space": 250, "alpha": 510, "bullet": 300}
CODES = {0xF020: "space", 0xF061: "alpha", 0xF0B7: "bullet"}


def box(width):
    pen = TTGlyphPen(None)
    pen.moveTo((40, 0))
    pen.lineTo((40, 600))
    pen.lineTo((width - 40, 600))
    pen.lineTo((width - 40, 0))
    pen.closePath()
    return pen.glyph()


def main(path):
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(list(GLYPHS))
    subtable = CmapSubtable.newSubtable(4)
    subtable.platformID, subtable.platEncID, subtable.language = 3, 0, 0
    subtable.cmap = CODES
    cmap = newTable("cmap")
    cmap.tableVersion = 0
    cmap.tables = [subtable]
    builder.font["cmap"] = cmap
    builder.setupGlyf({name: box(width) for name, width in GLYPHS.items()})
    builder.setupHorizontalMetrics({name: (width, 40) for name, width in GLYPHS.items()})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({
        "familyName": "Test Symbol",
        "styleName": "Regular",
        "uniqueFontIdentifier": "TestSymbol-Regular",
        "fullName": "Test Symbol Regular",
        "psName": "TestSymbol-Regular",
        "version": "Version 1.000",
    })
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    builder.setupPost(keepGlyphNames=False)
    builder.save(path)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "TestSymbol.ttf")
