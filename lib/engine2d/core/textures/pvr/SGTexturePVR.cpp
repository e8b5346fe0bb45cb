/*
 * Turns a PVR file into a GL texture in three steps: loadFile reads or inflates the bytes,
 * readPVRData describes the levels in m_layout, and uploadLevels hands them to the GL. The levels
 * point into the file buffer, so the upload must run before the buffer goes. m_name and
 * m_retainName together decide who deletes the texture: this object does, unless another has
 * adopted the name.
 */
#include "core/textures/pvr/SGTexturePVR.h"

#include "core/file_utils/CQHelperFunc.h"
#include "core/log/SGLog.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/gl_queries.h"
#include "core/renderer/gl_state_cache.h"
#include "core/support/container_file.h"
#include "core/support/zip_utils.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace engine2d
{

SGTexturePVR::SGTexturePVR() = default;

SGTexturePVR::~SGTexturePVR()
{
    // A name left by an upload that failed part way is deleted here too.
    if (m_name != 0 && !m_retainName)
    {
        glStateDeleteTexture(m_name);
    }
}

bool SGTexturePVR::loadFile(const char* path)
{
    const std::string name = path != nullptr ? path : "";
    std::string lowerPath = name;
    std::transform(lowerPath.begin(), lowerPath.end(), lowerPath.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

    // A packed file is inflated into a buffer of its own; any other is used as read.
    ByteBuffer fileBytes;
    if (lowerPath.find(".sgz") != std::string::npos)
    {
        fileBytes = inflateContainerFile(name.c_str());
    }
    else if (lowerPath.find(".gz") != std::string::npos)
    {
        fileBytes = inflateGzipFile(name.c_str());
    }
    else
    {
        fileBytes = CQHelperFunc::readFileData(name.c_str(), "rb");
    }
    if (fileBytes.empty())
    {
        SGLogError("SGTexturePVR %s: the file cannot be read or unpacked", name.c_str());
        // This may destroy the object, so no member may be touched after it.
        release();
        return false;
    }

    // A second load replaces the earlier texture, but an adopted one is left to its adopter.
    // Either way the flag is cleared, since the next name is again this object's own.
    if (m_name != 0 && !m_retainName)
    {
        glStateDeleteTexture(m_name);
    }
    m_name = 0;
    m_retainName = false;
    m_layout = PVRLayout();

    const char* error = "";
    bool isLoaded =
        readPVRData(fileBytes.data(), fileBytes.size(), currentCapabilities(), m_layout, &error);
    if (!isLoaded)
    {
        SGLogError("SGTexturePVR %s: refused: %s", name.c_str(), error);
    }
    else if (!uploadLevels())
    {
        SGLogError("SGTexturePVR %s: upload failed: %s", name.c_str(), m_lastError);
        isLoaded = false;
    }
    // Only the GL copy remains once the buffer goes; the levels pointed into it.
    for (PVRLevel& level : m_layout.levels)
    {
        // The level count, sizes and format row stay, since the getters answer from them.
        level = PVRLevel();
    }
    if (!isLoaded)
    {
        release();
        return false;
    }
    return true;
}

// Parses without logging: the reason for a refusal stays in m_lastError. A header refused early
// leaves the previous m_layout as it was.
bool SGTexturePVR::readVersion2(const unsigned char* data, size_t length)
{
    return readPVRVersion2(data, length, currentCapabilities(), m_layout, &m_lastError);
}

bool SGTexturePVR::readVersion3(const unsigned char* data, size_t length)
{
    return readPVRVersion3(data, length, currentCapabilities(), m_layout, &m_lastError);
}

bool SGTexturePVR::uploadLevels()
{
    // No levels means success without a new texture: a version 3 header with a mipmap count of 0
    // ends here.
    if (m_layout.levelCount == 0 || m_layout.row == nullptr)
    {
        return true;
    }
    const PVRFormatRow& row = *m_layout.row;
    if (row.isCompressed && !RenderServices::current()->supportsPVRTC())
    {
        m_lastError = "PVRTC data, which this GL cannot take";
        return false;
    }
    // Takes errors left by earlier GL calls, so the test after each level counts only that level's
    // own.
    takeGLErrors("before a PVR upload");
    if (m_name != 0 && !m_retainName)
    {
        glStateDeleteTexture(m_name);
    }
    // Rows are taken as unpadded. Under the GL's default alignment of 4, a row of 3 RGB888 pixels
    // (9 bytes) would be read as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &m_name);
    m_retainName = false;
    glStateBindTexture2D(m_name);
    // With a mipmap filter, a texture that has only level 0 is incomplete and samples as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    m_layout.levelCount == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    uint32_t width = m_layout.width;
    uint32_t height = m_layout.height;
    // The size halves exactly as in walkLevels, so each length is matched with its own dimensions:
    // 8 × 2 is followed by 4 × 1, 2 × 1 and 1 × 1.
    for (unsigned int i = 0; i < m_layout.levelCount; ++i)
    {
        const PVRLevel& level = m_layout.levels[i];
        const auto glWidth = static_cast<GLsizei>(width);
        const auto glHeight = static_cast<GLsizei>(height);
        if (row.isCompressed)
        {
            // The GL checks the given length against the size and format, so a clipped level
            // raises an error instead of being read past its end.
            glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), row.glInternalFormat,
                                   glWidth, glHeight, 0, static_cast<GLsizei>(level.length),
                                   level.address);
        }
        else
        {
            // The GL reads the whole level whatever the file holds: a level cut short by the
            // end of the file would be read past it.
            if (level.length < pvrUncompressedLevelBytes(row, width, height))
            {
                m_lastError = "a mipmap level is cut short by the end of the file";
                return false;
            }
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i),
                         static_cast<GLint>(row.glInternalFormat), glWidth, glHeight, 0,
                         row.glFormat, row.glType, level.address);
        }
        if (takeGLErrors(nullptr) != 0)
        {
            m_lastError = "the GL refused a mipmap level";
            return false;
        }
        width = std::max<uint32_t>(width / 2, 1);
        height = std::max<uint32_t>(height / 2, 1);
    }
    return true;
}

uint32_t SGTexturePVR::getName() const
{
    return m_name;
}

uint32_t SGTexturePVR::getWidth() const
{
    return m_layout.width;
}

uint32_t SGTexturePVR::getHeight() const
{
    return m_layout.height;
}

SGTexture2DPixelFormat SGTexturePVR::getFormat() const
{
    return m_layout.row != nullptr ? m_layout.row->pixelFormat : kSGTexture2DPixelFormat_Default;
}

unsigned int SGTexturePVR::getNumberOfMipmaps() const
{
    return m_layout.levelCount;
}

bool SGTexturePVR::hasAlpha() const
{
    return m_layout.hasAlpha;
}

bool SGTexturePVR::hasPremultipliedAlpha() const
{
    return m_layout.hasPremultipliedAlpha;
}

bool SGTexturePVR::isForcePremultipliedAlpha() const
{
    return m_layout.forcePremultipliedAlpha;
}

// Holds only until the next load or upload makes a new name, which clears it.
void SGTexturePVR::setRetainName(bool retainName)
{
    m_retainName = retainName;
}

PVRCapabilities SGTexturePVR::currentCapabilities() const
{
    RenderServices* services = RenderServices::current();
    PVRCapabilities caps;
    caps.supportsPVRTC = services->supportsPVRTC();
    caps.supportsNPOT = services->supportsNPOT();
    caps.supportsBGRA8888 = services->supportsBGRA8888();
    return caps;
}

} // namespace engine2d
