#!/usr/bin/env python3
"""Writes the seed corpus of the particle property-list fuzz target."""
import base64
import gzip
import os
import struct
import zlib

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "particle_plist")


def write(name, text):
    os.makedirs(FOLDER, exist_ok=True)
    with open(os.path.join(FOLDER, name), "wb") as f:
        f.write(text.encode())


def png(width, height, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = b"".join(b"\0" + bytes(rgba) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def plist(entries):
    body = "".join("<key>%s</key><string>%s</string>" % item for item in entries)
    return ('<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>%s</dict>'
            '</plist>' % body)


GRAVITY = [("maxParticles", "20"), ("angle", "90"), ("angleVariance", "30"),
           ("duration", "-1"), ("blendFuncSource", "1"), ("blendFuncDestination", "771"),
           ("startColorRed", "1"), ("startColorAlpha", "1"), ("finishColorBlue", "1"),
           ("startParticleSize", "8"), ("finishParticleSize", "-1"),
           ("sourcePositionx", "10"), ("sourcePositionVariancex", "5"),
           ("emitterType", "0"), ("gravityy", "-20"), ("speed", "40"),
           ("speedVariance", "10"), ("radialAcceleration", "3"), ("rotationIsDir", "true"),
           ("particleLifespan", "0.5"), ("particleLifespanVariance", "0.2")]
RADIUS = [("maxParticles", "20"), ("emitterType", "1"), ("maxRadius", "30"),
          ("minRadius", "-1"), ("rotatePerSecond", "90"), ("particleLifespan", "1")]
SPOT = base64.b64encode(gzip.compress(png(4, 4, (255, 255, 255, 128)), mtime=0)).decode()
ZLIB_SPOT = base64.b64encode(zlib.compress(png(2, 2, (255, 0, 0, 255)))).decode()
BOMB = base64.b64encode(zlib.compress(bytes(9 << 20), 9)).decode()

write("gravity", plist(GRAVITY))
write("radius", plist(RADIUS))
write("embedded_gzip", plist(GRAVITY + [("textureImageData", SPOT)]))
write("embedded_zlib", plist(RADIUS + [("textureImageData", ZLIB_SPOT)]))
write("embedded_bad_base64", plist(GRAVITY + [("textureImageData", "T===")]))
write("embedded_not_image", plist(GRAVITY + [
    ("textureImageData", base64.b64encode(zlib.compress(b"no picture")).decode())]))
write("embedded_bomb", plist(GRAVITY + [("textureImageData", BOMB)]))
write("huge_count", plist([("maxParticles", "99999999999"), ("emitterType", "0"),
                           ("particleLifespan", "1")]))
write("negative_count", plist([("maxParticles", "-3")]))
write("unknown_emitter", plist([("maxParticles", "5"), ("emitterType", "7")]))
write("not_numbers", plist([("maxParticles", "x"), ("angle", "nan"), ("speed", "inf"),
                            ("particleLifespan", "1e99"), ("emitterType", "zero")]))
