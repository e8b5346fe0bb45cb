#!/usr/bin/env python3
"""Writes the seed corpora of the font, animation, character-map, user-default and kit settings
fuzz targets."""
import json
import struct

from seed_writer import write


def plist(body):
    return ('<?xml version="1.0" encoding="UTF-8"?><plist version="1.0">%s</plist>' % body)


def tables(entries):
    """An sfnt file of the given (tag, bytes) tables, each padded to four bytes."""
    entries = sorted(entries)
    offset = 12 + 16 * len(entries)
    directory = struct.pack(">IHHHH", 0x00010000, len(entries), 16, 0, len(entries) * 16 - 16)
    body = b""
    for tag, data in entries:
        directory += struct.pack(">4sIII", tag, 0, offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return directory + body


def truetype():
    """Two glyphs: .notdef (empty) and a square for 'A'."""
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B,
                       1024, 0, 0, 0, 0, 700, 700, 0, 8, 2, 0, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 800, 0, 0, 700, 1, 0, 0,
                       0, 0, 0, 0, 0, 2)
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, 2, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)
    hmtx = struct.pack(">HhHh", 500, 0, 800, 100)
    square = struct.pack(">hhhhhHH4B4h4h", 1, 100, 0, 700, 700, 3, 0, 1, 1, 1, 1,
                         100, 600, 0, -600, 0, 0, 700, 0)
    loca = struct.pack(">HHH", 0, 0, len(square) // 2)
    segments = struct.pack(">7H2HH2H2h2H", 4, 32, 0, 4, 4, 1, 0, 0x41, 0xFFFF, 0, 0x41, 0xFFFF,
                           1 - 0x41, 1, 0, 0)
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + segments
    return tables([(b"head", head), (b"hhea", hhea), (b"maxp", maxp), (b"hmtx", hmtx),
                   (b"loca", loca), (b"glyf", square), (b"cmap", cmap)])


BDF = """STARTFONT 2.1
FONT -seed-fixed-medium-r-normal--8-80-75-75-c-80-iso10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 8 8 0 -1
STARTPROPERTIES 4
FONT_ASCENT 7
FONT_DESCENT 1
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 2
STARTCHAR A
ENCODING 65
SWIDTH 500 0
DWIDTH 8 0
BBX 8 8 0 -1
BITMAP
18
24
42
7E
42
42
42
00
ENDCHAR
STARTCHAR uni4E2D
ENCODING 20013
SWIDTH 1000 0
DWIDTH 8 0
BBX 4 2 2 2
BITMAP
F0
90
ENDCHAR
ENDFONT
"""

font = truetype()
write("font_loader", "truetype", font)
write("font_loader", "truetype_cut", font[:len(font) // 2])
write("font_loader", "bdf", BDF)

FRAMES_1 = "<array><string>a</string><string>missing</string><string>b</string></array>"
FRAMES_2 = ("<array><dict><key>spriteframe</key><string>a</string><key>delayUnits</key>"
            "<real>2</real><key>notification</key><dict><key>k</key><string>v</string></dict>"
            "</dict><dict><key>spriteframe</key><string>b</string></dict></array>")
write("animation_plist", "format1", plist(
    "<dict><key>animations</key><dict><key>walk</key><dict><key>delay</key><real>0.1</real>"
    "<key>frames</key>%s</dict><key>none</key><dict><key>frames</key><array><string>x"
    "</string></array></dict></dict></dict>" % FRAMES_1))
write("animation_plist", "format2", plist(
    "<dict><key>animations</key><dict><key>jump</key><dict><key>delayPerUnit</key>"
    "<real>0.2</real><key>loops</key><integer>3</integer><key>restoreOriginalFrame</key><true/>"
    "<key>frames</key>%s</dict></dict><key>properties</key><dict><key>format</key>"
    "<integer>2</integer><key>spritesheets</key><array><string>sheet.plist</string>"
    "</array></dict></dict>" % FRAMES_2))
write("animation_plist", "unknown_format", plist(
    "<dict><key>animations</key><dict/><key>properties</key><dict><key>format</key>"
    "<integer>7</integer></dict></dict>"))

CHAR_MAP = ("<dict><key>version</key><integer>1</integer><key>textureFilename</key>"
            "<string>digits.png</string><key>itemWidth</key><integer>%s</integer>"
            "<key>itemHeight</key><integer>%s</integer><key>firstChar</key>"
            "<integer>48</integer></dict>")
write("char_map", "digits", plist(CHAR_MAP % (16, 32)))
write("char_map", "negative_size", plist(CHAR_MAP % (-16, 99999999999)))
write("char_map", "missing_key", plist("<dict><key>version</key><integer>1</integer></dict>"))

LEGACY = ('<?xml version="1.0" encoding="utf-8"?><userDefaultRoot><a>true</a><b>42</b>'
          '<c>2.5</c><key>text</key></userDefaultRoot>')
STORE = plist("<dict><key>name</key><string>player</string><key>b</key><integer>7</integer>"
              "</dict>")
write("user_default", "legacy_only", LEGACY)
write("user_default", "store_only", "\0" + STORE)
write("user_default", "both", LEGACY + "\0" + STORE)

write("kit_settings", "full", json.dumps({
    "kitAppId": "1001", "kitAppKey": "0123456789abcdef0123456789abcdef",
    "channelConfig": "channel.cfg", "kitServerURL": "https://127.0.0.1/sdkapi/",
    "debugMode": True,
    "channel": {"loginAccepted": False, "loginString": "x", "payResult": 2, "delayMs": 10},
    "speech": {"appKey": "k", "initSucceeds": True, "response": "{}", "delayMs": 300},
    "video": {"durationMs": 3000}}))
write("kit_settings", "wrong_kinds", '{"kitAppKey": 5, "channel": [], "video": {"durationMs": '
      '1e40}, "speech": {"delayMs": -1}}')
write("kit_settings", "not_an_object", "[1, 2]")
