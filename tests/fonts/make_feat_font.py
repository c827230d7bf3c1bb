#!/usr/bin/python3
"""Writes TestFeat.ttf: a font that lists its features in a 'feat' table, with
names for them in its name table, as fonts laid out with morx tables do. Its
GSUB has features of its own (smcp, onum), which the 'feat' table overrides.
And TestFeatMorx.ttf, the same with a 'morx' table of one chain (without
subtables) whose default flags turn common ligatures on and rare ones off.

    type 1  Ligatures, not exclusive (name 256): 2 Common (257), 3 No Common
            (265), the off half of 2 named, 4 Rare (258)
    type 17 Character Alternatives, exclusive, default the first (259):
            0 None (260), 1 Flat (261)
    type 21 Number Case, exclusive, default the second (262):
            0 Lower (263), 1 Upper (264)

    /usr/bin/python3 tests/fonts/make_feat_font.py tests/fonts
"""
import io
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

EXCLUSIVE = 0x8000
DEFAULT_GIVEN = 0x4000  # the low byte indexes the default setting
# type, flags, name ID, name, [(setting, name ID, name)]
FEATURES = [
    (1, 0, 256, "Ligatures", [(2, 257, "Common"), (3, 265, "No Common"), (4, 258, "Rare")]),
    (17, EXCLUSIVE, 259, "Character Alternatives", [(0, 260, "None"), (1, 261, "Flat")]),
    (21, EXCLUSIVE | DEFAULT_GIVEN | 1, 262, "Number Case", [(0, 263, "Lower"), (1, 264, "Upper")]),
]
GLYPHS = [".notdef", "a", "a.sc", "one", "one.onum"]
# The chain's default flags and its entries: type, setting, enable, disable.
# A setting is on by default when it leaves the default flags as they are.
CHAIN_DEFAULTS = 0x1
CHAIN_ENTRIES = [(1, 2, 0x1, ~0x1), (1, 3, 0x0, ~0x1), (1, 4, 0x2, ~0x2), (1, 5, 0x0, ~0x2)]


def box():
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((50, 600))
    pen.lineTo((450, 600))
    pen.lineTo((450, 0))
    pen.closePath()
    return pen.glyph()


def feat_xml():
    entries = []
    for index, (kind, flags, name_id, _, settings) in enumerate(FEATURES):
        rows = "".join(
            f'<Setting index="{i}"><SettingValue value="{value}"/>'
            f'<SettingNameID value="{setting_name}"/></Setting>'
            for i, (value, setting_name, _) in enumerate(settings))
        entries.append(
            f'<FeatureName index="{index}"><FeatureType value="{kind}"/>'
            f'<Settings>{rows}</Settings><FeatureFlags value="{flags}"/>'
            f'<FeatureNameID value="{name_id}"/></FeatureName>')
    return ('<?xml version="1.0" encoding="UTF-8"?><ttFont><feat>'
            '<Version value="0x00010000"/><FeatureNames><Reserved1 value="0"/>'
            f'<Reserved2 value="0"/>{"".join(entries)}</FeatureNames></feat></ttFont>')


def morx_xml():
    entries = "".join(
        f'<MorphFeature><FeatureType value="{kind}"/><FeatureSetting value="{setting}"/>'
        f'<EnableFlags value="0x{enable & 0xFFFFFFFF:08X}"/>'
        f'<DisableFlags value="0x{disable & 0xFFFFFFFF:08X}"/></MorphFeature>'
        for kind, setting, enable, disable in CHAIN_ENTRIES)
    return ('<?xml version="1.0" encoding="UTF-8"?><ttFont><morx><Version value="2"/>'
            f'<Reserved value="0"/><MorphChain index="0">'
            f'<DefaultFlags value="0x{CHAIN_DEFAULTS:08X}"/>{entries}</MorphChain></morx></ttFont>')


def build(path, with_morx):
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(GLYPHS)
    builder.setupCharacterMap({0x61: "a", 0x31: "one"})
    builder.setupGlyf({name: box() for name in GLYPHS})
    builder.setupHorizontalMetrics({name: (500, 50) for name in GLYPHS})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({
        "familyName": "Test Feat",
        "styleName": "Regular",
        "uniqueFontIdentifier": "TestFeat-Regular",
        "fullName": "Test Feat Regular",
        "psName": "TestFeat-Regular",
        "version": "Version 1.000",
    })
    names = builder.font["name"]
    for _, _, name_id, name, settings in FEATURES:
        names.setName(name, name_id, 3, 1, 0x409)
        for _, setting_id, setting in settings:
            names.setName(setting, setting_id, 3, 1, 0x409)
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    builder.setupPost()
    builder.addOpenTypeFeatures("""
        languagesystem DFLT dflt;
        feature smcp { sub a by a.sc; } smcp;
        feature onum { sub one by one.onum; } onum;
    """)
    builder.font.importXML(io.StringIO(feat_xml()))
    if with_morx:
        builder.font.importXML(io.StringIO(morx_xml()))
    builder.save(path)


def main(folder):
    build(os.path.join(folder, "TestFeat.ttf"), with_morx=False)
    build(os.path.join(folder, "TestFeatMorx.ttf"), with_morx=True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
