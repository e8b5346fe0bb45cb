#pragma once

#include <string>

namespace engine2d::test
{

// A small bitmap font: line height 32, glyphs 10 pixels wide advancing by 10 ("a", "b", "c",
// space), a wide "W" (cell 30, advance 30), a narrow-advance "x" (cell 12, advance 8) and one
// kerning pair (a, b) of -2. Lines end in CR LF, as fonts written on other systems do.
inline const char* const kTestFont =
    "info face=\"Test\" size=32 bold=0 padding=1,2,3,4 spacing=1,1\r\n"
    "common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=1 packed=0\r\n"
    "page id=0 file=\"test.png\"\r\n"
    "chars count=6\r\n"
    "char id=97 x=0 y=0 width=10 height=20 xoffset=0 yoffset=12 xadvance=10 page=0\r\n"
    "char id=98 x=10 y=0 width=10 height=20 xoffset=0 yoffset=12 xadvance=10 page=0\r\n"
    "char id=99 x=20 y=0 width=10 height=20 xoffset=0 yoffset=12 xadvance=10 page=0\r\n"
    "char id=32 x=30 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\r\n"
    "char id=87 x=40 y=0 width=30 height=20 xoffset=0 yoffset=12 xadvance=30 page=0\r\n"
    "char id=120 x=80 y=0 width=12 height=20 xoffset=0 yoffset=12 xadvance=8 page=0\r\n"
    "\r\n"
    "kernings count=1\r\n"
    "kerning first=97 second=98 amount=-2\r\n";

} // namespace engine2d::test
