#!/usr/bin/env python3
"""Writes the seed corpus of the text renderer fuzz target: seven bytes of settings (font,
size, box width and height, alignment, stroke, shadow), then the text."""
from seed_writer import write


def seed(font, size, width, height, align, stroke, shadow, text):
    return bytes([font, size, width, height, align, stroke, shadow]) + text.encode()


write("text_renderer", "plain", seed(0, 16, 0, 0, 0x11, 0, 0, "Deal again"))
write("text_renderer", "wrapped_centred",
      seed(1, 20, 96, 80, 0x33, 0, 0, "The king of hearts\nwaits on the table"))
write("text_renderer", "stroke_and_shadow", seed(2, 24, 0, 0, 0x32, 0x84, 0xC9, "Ace"))
write("text_renderer", "family_name_cjk", seed(3, 18, 64, 0, 0x21, 0, 0x80, "牌桌 Table 。！"))
write("text_renderer", "postscript_name", seed(4, 12, 10, 10, 0x12, 0x81, 0, "longwordwithoutspaces"))
write("text_renderer", "missing_font", seed(5, 14, 0, 0, 0, 0, 0, "fallback"))
write("text_renderer", "zero_size_bad_utf8",
      seed(6, 0, 0, 0, 0, 0, 0, "") + b"\xff\xfe\xc0\x80 \xe2\x82")
