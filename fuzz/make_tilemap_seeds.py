#!/usr/bin/env python3
"""Writes the seed corpora of the TMX map, tile layer, TGA image and tile-map atlas fuzz targets."""
import base64
import gzip
import struct
import zlib

from seed_writer import write


def gids(*values):
    return struct.pack("<%dI" % len(values), *values)


def tmx(orientation, tilesets, data, extra=""):
    return ('<map version="1.0" orientation="%s" width="2" height="2" tilewidth="8" '
            'tileheight="8">%s<layer name="l" width="2" height="2" opacity="0.5">%s</layer>'
            '%s</map>' % (orientation, tilesets, data, extra))


INLINE = ('<tileset firstgid="1" name="t" tilewidth="8" tileheight="8" spacing="1" margin="2">'
          '<image source="t.png"/><tile id="0"><properties><property name="a" value="b"/>'
          '</properties></tile></tileset>')
PLAIN = base64.b64encode(gids(1, 0x80000002, 0, 3)).decode()
OBJECTS = ('<objectgroup name="g" x="1" y="1"><properties><property name="k" value="v"/>'
           '</properties><object name="door" x="4" y="8" width="8" height="8">'
           '<polygon points="0,0 8,0  8"/></object></objectgroup>')

for orientation in ("orthogonal", "isometric", "hexagonal"):
    write("tmx_map_info", orientation,
          tmx(orientation, INLINE, '<data encoding="base64">%s</data>' % PLAIN, OBJECTS))
    write("tmx_layer", orientation,
          tmx(orientation, INLINE, '<data encoding="base64">%s</data>' % PLAIN))
LAYER_PROPERTIES = ('<properties><property name="sg_vertexz" value="%s"/>'
                    '<property name="sg_alpha_func" value="0.5"/></properties>')
for vertex_z in ("automatic", "-3"):
    write("tmx_layer", "vertexz_" + vertex_z.strip("-"),
          tmx("isometric", INLINE, LAYER_PROPERTIES % vertex_z +
              '<data encoding="base64">%s</data>' % PLAIN))
write("tmx_layer", "two_tilesets",
      tmx("orthogonal", INLINE + '<tileset firstgid="3" name="u" tilewidth="8" tileheight="8">'
          '<image source="u.png"/></tileset>',
          '<data encoding="base64">%s</data>' % base64.b64encode(gids(1, 3, 0xC0000004, 0))
          .decode()))
write("tmx_map_info", "gzip", tmx("orthogonal", INLINE,
      '<data encoding="base64" compression="gzip">%s</data>'
      % base64.b64encode(gzip.compress(gids(1, 2, 3, 4))).decode()))
write("tmx_map_info", "zlib", tmx("orthogonal", INLINE,
      '<data encoding="base64" compression="zlib">%s</data>'
      % base64.b64encode(zlib.compress(gids(4, 3, 2, 1))).decode()))
write("tmx_map_info", "short_data", tmx("orthogonal", INLINE,
      '<data encoding="base64">%s</data>' % base64.b64encode(gids(1, 2)).decode()))
write("tmx_map_info", "csv", tmx("orthogonal", INLINE,
      '<data encoding="csv">\n1,2147483650,\n0,3\n</data>'))
write("tmx_map_info", "xml", tmx("orthogonal", INLINE,
      '<data><tile gid="1"/><tile/><tile gid="2147483650"/><tile gid="3"/></data>'))
write("tmx_map_info", "chunks", tmx("orthogonal", INLINE,
      '<data encoding="csv"><chunk x="0" y="0" width="2" height="2">1,2,3,4</chunk></data>'))
write("tmx_map_info", "external_tilesets",
      tmx("orthogonal", '<tileset firstgid="10" source="t0.tsx"/>',
          '<data encoding="base64">%s</data>' % PLAIN) + "\0" +
      '<tileset firstgid="1" name="a"><image source="a.png"/></tileset>'
      '<tileset source="t1.tsx"/>' + "\0" + '<tileset source="t0.tsx"/>')

HEADER = struct.Struct("<BBBHHBHHHHBB")


def tga(image_type, width, height, depth, descriptor, pixels):
    return HEADER.pack(0, 0, image_type, 0, 0, 0, 0, 0, width, height, depth,
                       descriptor) + pixels


write("tga_image", "raw24", tga(2, 2, 2, 24, 0, bytes(range(12))))
write("tga_image", "raw32_flipped", tga(2, 2, 2, 32, 0x20, bytes(range(16))))
write("tga_image", "grey8", tga(3, 3, 1, 8, 0, b"\1\2\3"))
write("tga_image", "rle24", tga(10, 7, 1, 24, 0, b"\x83\1\2\3\x02" + bytes(range(9))))
write("tga_image", "rle_truncated", tga(10, 4, 4, 32, 0, b"\x8f\1\2"))
write("tga_image", "negative_size", tga(2, 0xFFFE, 2, 24, 0, b""))
# One run of 128 pixels cannot fill the 4096 x 4096 the header declares.
write("tga_image", "rle_huge_size", tga(10, 4096, 4096, 32, 0, b"\xffabcd"))
write("tile_map_atlas", "raw24", tga(2, 3, 2, 24, 0, bytes([1, 2, 3, 0, 0, 0, 5, 6, 7] * 2)))
write("tile_map_atlas", "raw32_flipped", tga(2, 2, 2, 32, 0x20, bytes(range(1, 17))))
write("tile_map_atlas", "rle24", tga(10, 7, 1, 24, 0, b"\x83\1\2\3\x02" + bytes(range(9))))
write("tile_map_atlas", "grey8", tga(3, 3, 1, 8, 0, b"\1\2\3"))
