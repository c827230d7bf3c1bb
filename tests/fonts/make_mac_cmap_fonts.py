#!/usr/bin/python3
"""Writes TestMacRoman.ttf, TestMacTurkish.ttf, TestMacCroatian.ttf and
TestMacGreek.ttf: fonts whose one character map is a Macintosh one, as fonts
made for the Mac before Unicode were.

TestMacRoman's cmap is (platform 1, encoding 0 Roman, language-independent)
and its names are Mac Roman English records; TestMacTurkish's cmap is the
Roman script for the Turkish language (cmap language 18: Mac language 17
plus one), which is the Mac Turkish character set, and its names are Mac
Turkish records (style "Doğal"); TestMacCroatian's the Roman script for
Croatian (Mac Croatian; style "Običan"); TestMacGreek's the Greek script
(encoding 6, Mac Greek; style "Κανονικά", records in Greek). Code 0xDB is the
euro sign in Mac Roman and "ğ" in Mac Turkish, 0xDD "›" and "ı", 0xF5 "ı"
and nothing, 0xA9 "©" and "Š" in Mac Croatian, 0xE1 "·" and "α" in Mac
Greek; each glyph is a box of a width of its own, so a test can tell them
apart by their advances;
the OS/2 table gives no cap height or x-height, so they are those of H and x
(720 and 480 units).

    /usr/bin/python3 tests/fonts/make_mac_cmap_fonts.py tests/fonts
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

UPEM = 1000
# name: (advance, height)
GLYPHS = {
    ".notdef": (500, 700),
    "space": (250, 700),
    "A": (600, 700),
    "a": (520, 700),
    "eacute": (540, 700),
    "Euro": (640, 700),
    "gbreve": (560, 700),
    "dotlessi": (260, 700),
    "guilsinglright": (330, 700),
    "H": (600, 720),
    "x": (500, 480),
    "alpha": (510, 700),
    "Scaron": (620, 700),
}
COMMON_CODES = {0x20: "space", 0x41: "A", 0x48: "H", 0x61: "a", 0x78: "x", 0x8E: "eacute"}
FONTS = {
    "TestMacRoman.ttf": {
        "language": 0,  # English: Mac Roman
        "codes": {**COMMON_CODES, 0xDB: "Euro", 0xDD: "guilsinglright", 0xF5: "dotlessi"},
        "family": "Test Mac Roman",
        "style": "Regular",
        "psName": "TestMacRoman-Regular",
    },
    "TestMacTurkish.ttf": {
        "language": 17,  # Turkish: Mac Turkish
        "codes": {**COMMON_CODES, 0xDB: "gbreve", 0xDD: "dotlessi"},
        "family": "Test Mac Turkish",
        "style": "Doğal",
        "psName": "TestMacTurkish-Dogal",
    },
    "TestMacCroatian.ttf": {
        "language": 18,  # Croatian: Mac Croatian
        "codes": {**COMMON_CODES, 0xA9: "Scaron", 0xDB: "Euro"},
        "family": "Test Mac Croatian",
        "style": "Običan",
        "psName": "TestMacCroatian-Obican",
    },
    "TestMacGreek.ttf": {
        "script": 6,  # Greek: Mac Greek
        "language": 14,  # Greek
        "cmapLanguage": 0,  # any language of the script
        "codes": {**COMMON_CODES, 0xE1: "alpha"},
        "family": "Test Mac Greek",
        "style": "Κανονικά",
        "psName": "TestMacGreek-Regular",
    },
}


def box(width, height):
    pen = TTGlyphPen(None)
    pen.moveTo((40, 0))
    pen.lineTo((40, height))
    pen.lineTo((width - 40, height))
    pen.lineTo((width - 40, 0))
    pen.closePath()
    return pen.glyph()


def mac_cmap(script, language, codes):
    subtable = CmapSubtable.newSubtable(6)
    subtable.platformID = 1
    subtable.platEncID = script
    subtable.language = language
    subtable.cmap = codes
    cmap = newTable("cmap")
    cmap.tableVersion = 0
    cmap.tables = [subtable]
    return cmap


def mac_names(font, script, language):
    name = newTable("name")
    name.names = []
    full = f"{font['family']} {font['style']}"
    for name_id, text in ((1, font["family"]), (2, font["style"]), (3, font["psName"]),
                          (4, full), (5, "Version 1.000"), (6, font["psName"])):
        name.setName(text, name_id, 1, script, language)
    return name


def build(path, font):
    names = list(GLYPHS)
    builder = FontBuilder(UPEM, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupGlyf({name: box(*size) for name, size in GLYPHS.items()})
    builder.setupHorizontalMetrics({name: (size[0], 40) for name, size in GLYPHS.items()})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    script = font.get("script", 0)
    # The cmap's language is the Mac language code plus one; 0 is any.
    cmap_language = font.get("cmapLanguage", font["language"] + 1)
    builder.font["cmap"] = mac_cmap(script, cmap_language, font["codes"])
    builder.font["name"] = mac_names(font, script, font["language"])
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    # Without glyph names, so that nothing can make a Unicode map of them.
    builder.setupPost(keepGlyphNames=False)
    builder.save(path)


def main(folder):
    for file, font in FONTS.items():
        build(os.path.join(folder, file), font)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
