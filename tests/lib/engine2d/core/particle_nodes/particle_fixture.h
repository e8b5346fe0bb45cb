/*
 * Builds inputs for particle tests in memory, so they need no files on disk. Images go through a
 * chain: plain pixels become PNG bytes, which are gzipped and written as Base64 text for embedding
 * in a particle dictionary. The dictionaries hold text values only, as a parsed particle file
 * would. The fixture at the end adds a white texture and an emitter whose particles keep their
 * look, to be used in drawn scenes.
 */
#pragma once

#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/image/codecs/png_encoder.h"
#include "core/particle_nodes/SGParticleSystemQuad.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "lib/engine2d/core/support/compress_helpers.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace engine2d_test
{

// Base64 of the bytes, standard alphabet with padding, as particle files embed images.
inline std::string base64Text(const std::string& bytes)
{
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Takes three bytes at a time and writes four characters of six bits each. An empty input
    // gives an empty text.
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        // The cast to unsigned char matters: where char is signed, a byte from 128 up would be
        // sign-extended and spoil the other bits of the group.
        uint32_t group = uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size())
        {
            group |= uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        if (i + 2 < bytes.size())
        {
            group |= static_cast<unsigned char>(bytes[i + 2]);
        }
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        // Padding replaces the characters that no input byte reaches. The single byte 77 gives the
        // indices 19 and 16 and then two pads: "TQ==". Two bytes leave one pad, three leave none.
        text += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    }
    return text;
}

// A PNG of width × height pixels of one colour; channels 4 (RGBA) or 3 (RGB).
inline std::string plainPng(int width, int height, const engine2d::sgColor4B& colour,
                            int channels = 4)
{
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i)
    {
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b});
        // With 3 channels the alpha of the colour is dropped. The bytes per pixel must match the
        // channel count given to the encoder, or it would read the rows shifted or past the end of
        // the buffer.
        if (channels == 4)
        {
            pixels.push_back(colour.a);
        }
    }
    // Filled by the encoder, whose result is not checked here; the bytes are then copied into a
    // string because the other helpers take strings.
    std::vector<unsigned char> png;
    engine2d::encodePng(pixels.data(), uint32_t(width), uint32_t(height), channels, png);
    return std::string(png.begin(), png.end());
}

// The "textureImageData" text of an image file: gzip, then Base64.
inline std::string embeddedImage(const std::string& imageFile)
{
    // The order matters: a reader undoes it backwards, decoding the Base64 first and unpacking the
    // gzip data second. The window bits select the gzip wrapper rather than a bare deflate stream.
    return base64Text(deflateBytes(imageFile, kGzipWindowBits));
}

// An autoreleased particle dictionary of text values.
inline engine2d::SGDictionary*
particleDictionary(std::initializer_list<std::pair<const char*, std::string>> entries)
{
    engine2d::SGDictionary* dictionary = engine2d::SGDictionary::create();
    // The pair holds the key first, while setObject() takes the value first, hence the swapped
    // order below.
    for (const auto& entry : entries)
    {
        dictionary->setObject(engine2d::SGString::create(entry.second), entry.first);
    }
    return dictionary;
}

// A particle dictionary of the gravity mode with every key a file usually has.
inline engine2d::SGDictionary* gravityDictionary()
{
    // Numbers and flags are written as text, so the loader's parsing is tested as well. A duration
    // of -1 means endless emission and a finish size of -1 keeps the start size, even though a
    // finish size variance is given. Each call builds a new dictionary, so a test may change
    // entries without affecting others.
    return particleDictionary({
        {"maxParticles", "40"},
        {"angle", "90"},
        {"angleVariance", "10"},
        {"duration", "-1"},
        {"blendFuncSource", "770"},
        {"blendFuncDestination", "1"},
        {"startColorRed", "1"},
        {"startColorGreen", "0.5"},
        {"startColorBlue", "0.25"},
        {"startColorAlpha", "1"},
        {"startColorVarianceRed", "0.1"},
        {"startColorVarianceGreen", "0.2"},
        {"startColorVarianceBlue", "0.3"},
        {"startColorVarianceAlpha", "0.4"},
        {"finishColorRed", "0"},
        {"finishColorGreen", "0.125"},
        {"finishColorBlue", "1"},
        {"finishColorAlpha", "0"},
        {"finishColorVarianceRed", "0.05"},
        {"finishColorVarianceGreen", "0"},
        {"finishColorVarianceBlue", "0"},
        {"finishColorVarianceAlpha", "0.5"},
        {"startParticleSize", "32"},
        {"startParticleSizeVariance", "4"},
        {"finishParticleSize", "-1"},
        {"finishParticleSizeVariance", "2"},
        {"sourcePositionx", "64"},
        {"sourcePositiony", "48"},
        {"sourcePositionVariancex", "7"},
        {"sourcePositionVariancey", "3"},
        {"rotationStart", "10"},
        {"rotationStartVariance", "1"},
        {"rotationEnd", "20"},
        {"rotationEndVariance", "2"},
        {"emitterType", "0"},
        {"gravityx", "0"},
        {"gravityy", "-50"},
        {"speed", "80"},
        {"speedVariance", "8"},
        {"radialAcceleration", "-5"},
        {"radialAccelVariance", "1"},
        {"tangentialAcceleration", "6"},
        {"tangentialAccelVariance", "2"},
        {"rotationIsDir", "true"},
        {"particleLifespan", "2"},
        {"particleLifespanVariance", "0.5"},
        {"textureFileName", ""},
    });
}

// Sprite-scene fixture with helpers for particle systems.
class ParticleSceneTest : public SpriteSceneTest
{
protected:
    // An autoreleased white texture of 4 × 4 pixels.
    static engine2d::SGTexture2D* whiteTexture()
    {
        // The callback ignores the pixel coordinates, so the texture looks the same wherever it is
        // sampled and adds no pattern of its own to the particle colours.
        return makeTexture(4, 4, [](int, int) { return kWhite; });
    }

    // An autoreleased quad system of total particles that live 10 s at the source point, with
    // the given texture.
    static engine2d::SGParticleSystemQuad* steadySystem(unsigned int total,
                                                        engine2d::SGTexture2D* texture)
    {
        // No emission rate is set here. A test has to set one or add particles by hand, and it
        // must retain the system or add it to a node to keep it beyond the autorelease pool.
        engine2d::SGParticleSystemQuad* system =
            engine2d::SGParticleSystemQuad::createWithTotalParticles(total);
        system->setLife(10);
        system->setStartSize(16);
        // Together with the equal start and end colours this keeps each particle at 16 units and
        // opaque white for its whole life, so drawn pixels don't depend on its age.
        system->setEndSize(engine2d::kSGParticleStartSizeEqualToEndSize);
        system->setStartColor({1, 1, 1, 1});
        system->setEndColor({1, 1, 1, 1});
        system->setDuration(engine2d::kSGParticleDurationInfinity);
        system->setTexture(texture);
        return system;
    }
};

} // namespace engine2d_test
