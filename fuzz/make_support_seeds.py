#!/usr/bin/env python3
"""Writes the seed corpora of the support-routine, SAX parser and zip reader fuzz targets."""
import gzip
import io
import os
import struct
import zipfile
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
MASK = 0xFFFFFFFF


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data.encode() if isinstance(data, str) else data)


def xxtea_key_stream():
    v = [0] * 1024
    n, total, z = len(v), 0, v[-1]
    for _ in range(6 + 52 // n):
        total = (total + 0x9E3779B9) & MASK
        e = (total >> 2) & 3
        for p in range(n):
            y = v[(p + 1) % n]
            mx = ((((z >> 5) ^ ((y << 2) & MASK)) + ((y >> 3) ^ ((z << 4) & MASK))) & MASK) ^ \
                 (((total ^ y) + (0 ^ z)) & MASK)
            v[p] = (v[p] + mx) & MASK
            z = v[p]
    return v


def container(signature, version, content):
    return signature + struct.pack(">HHII", 0, version, 0, len(content)) + zlib.compress(content)


def scramble(data):
    key = xxtea_key_stream()
    data = bytearray(data)
    words = (len(data) - 12) // 4
    i, k = 0, 0
    while i < words:
        at = 12 + 4 * i
        word = struct.unpack_from("<I", data, at)[0] ^ key[k]
        struct.pack_into("<I", data, at, word)
        k = (k + 1) % 1024
        i = i + 1 if i < 512 else i + 64
    return bytes(data)


text = b"".join(b"line %d of the sample text\n" % i for i in range(200))

write("inflate_buffer", "zlib", zlib.compress(text))
write("inflate_buffer", "gzip", gzip.compress(text, mtime=0))
write("inflate_buffer", "truncated", zlib.compress(text)[:40])
write("inflate_buffer", "empty_content", zlib.compress(b""))
write("inflate_buffer", "zeros", zlib.compress(bytes(200000)))

write("container_file", "plain_v0", container(b"CCZ!", 0, text))
write("container_file", "plain_v2_sgz", container(b"SGZ!", 2, text))
write("container_file", "scrambled", scramble(container(b"CCZp", 0, text)))
write("container_file", "bad_version", container(b"CCZ!", 3, text))
write("container_file", "header_only", container(b"CCZ!", 0, b"")[:16])

write("base64_decode", "group", "TWFu")
write("base64_decode", "padding", "TWE=\nTQ==")
write("base64_decode", "error", "T===")
write("base64_decode", "long", "TWFuIGlzIGRpc3Rpbmd1aXNoZWQs\r\nIG5vdCBvbmx5IGJ5IGhpcyByZWFzb24=")

write("utf_conversion", "ascii", "plain text")
write("utf_conversion", "multibyte", "caf\u00e9 \u20ac \U0001F600 \u3000")
write("utf_conversion", "overlong", b"\xC0\x80\xE0\x80\x80")
write("utf_conversion", "utf16_bom", "\ufeffab\U0001F600".encode("utf-16-le"))
write("utf_conversion", "utf16_swapped", "\ufeffab".encode("utf-16-be"))

write("sax_parser", "map", '<?xml version="1.0"?>\n<map version="1.0" width="2">'
      '<layer name="a &amp; b"><data encoding="base64">AAAA</data></layer></map>')
write("sax_parser", "cdata", "<a><!-- c --><![CDATA[<raw>]]>text &lt;</a>")
write("sax_parser", "malformed", "<a><b></a>")


def zip_bytes(members):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        for name, data, method in members:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = method
            archive.writestr(info, data)
    return out.getvalue()


write("zip_file", "two_members", zip_bytes([("a.txt", b"first", zipfile.ZIP_STORED),
                                           ("dir/b.lua", text, zipfile.ZIP_DEFLATED)]))
write("zip_file", "empty_archive", zip_bytes([]))


def zip64_bytes(name, data):
    """One deflated member whose central header leaves both sizes to the zip64 extra field, as
    writers past 4 GiB and streaming ones do."""
    packed = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packed.compress(data) + packed.flush()
    crc = zlib.crc32(data)
    sizes = struct.pack("<HHQQ", 1, 16, len(data), len(packed))
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 45, 0, 8, 0, 0, crc, MASK, MASK, len(name),
                        len(sizes)) + name + sizes + packed
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45, 45, 0, 8, 0, 0, crc, MASK, MASK,
                          len(name), len(sizes), 0, 0, 0, 0, 0) + name + sizes
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central), len(local), 0)
    return local + central + end


# Names as bsdtar writes them for ".": every one begins with "./".
dot_names = zip_bytes([("./", b"", zipfile.ZIP_STORED), ("./sub/", b"", zipfile.ZIP_STORED),
                       ("./sub/a.txt", text, zipfile.ZIP_DEFLATED)])
for target in ("zip_file", "update_archive"):
    write(target, "zip64_sizes", zip64_bytes(b"sub/a.txt", text))
    write(target, "dot_slash_names", dot_names)
write("zip_file", "not_a_zip", b"PK\x03\x04 not really")
