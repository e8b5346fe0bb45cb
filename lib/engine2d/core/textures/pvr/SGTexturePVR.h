#pragma once

#include "core/base/SGObject.h"
#include "core/textures/pvr/pvr_format.h"

#include <cstddef>
#include <cstdint>

namespace engine2d
{

// Loads a PVR texture file (container version 2 or 3, plain, ".sgz" or ".gz") into one GL
// texture with all its mipmap levels. Owns the GL texture unless a texture adopted it
// (setRetainName). Main (GL) thread only.
class SGTexturePVR : public SGObject
{
public:
    SGTexturePVR();
    ~SGTexturePVR() override;

    // Reads, parses and uploads the file. On failure logs the reason, releases this object
    // (the caller's reference is gone) and returns false.
    bool loadFile(const char* path);
    // Parse a whole file held in memory; the levels point into data until uploadLevels.
    bool readVersion2(const unsigned char* data, size_t length);
    bool readVersion3(const unsigned char* data, size_t length);
    // Uploads the parsed levels into a new GL texture. False, after logging, when the GL
    // refuses a level or a level holds fewer bytes than the GL would read.
    bool uploadLevels();

    uint32_t getName() const;
    uint32_t getWidth() const;
    uint32_t getHeight() const;
    SGTexture2DPixelFormat getFormat() const;
    unsigned int getNumberOfMipmaps() const;
    bool hasAlpha() const;
    bool hasPremultipliedAlpha() const;
    bool isForcePremultipliedAlpha() const;
    // Set by the texture that adopts the GL name, so this object leaves it alone.
    void setRetainName(bool retainName);

private:
    PVRCapabilities currentCapabilities() const;

    PVRLayout m_layout;
    uint32_t m_name = 0;
    bool m_retainName = false;
    const char* m_lastError = "";
};

} // namespace engine2d
