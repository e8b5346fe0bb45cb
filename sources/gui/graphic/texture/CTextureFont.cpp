/*
 * Creates and fills an alpha-only texture with direct GL calls. The constructor and
 * resizeFontTexture build it through _make_texture, updateSubImage writes regions into it, and
 * _del_texture deletes it. These share m_glName, where 0 means that no texture exists.
 */
#include "gui/graphic/texture/CTextureFont.h"

#include "core/renderer/gl_state_cache.h"
#include "gui/graphic/gl_calls.h"

namespace gui
{

CTextureFont::CTextureFont(int width, int height)
{
    _make_texture(width, height);
}

CTextureFont::~CTextureFont()
{
    _del_texture();
}

void CTextureFont::_make_texture(int width, int height)
{
    if (width == 0 || height == 0)
    {
        return;
    }
    GLCalls& gl = glCalls();
    gl.genTextures(1, &m_glName);
    gl.bindTexture(GL_TEXTURE_2D, m_glName);
    // The texture has one level only, so a mipmap filter would leave it incomplete. GL ES 2 also
    // needs the edge clamp below for sizes that are not powers of two.
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GUI_CHECK_GL("glTexParameteri");
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GUI_CHECK_GL("glTexParameterf");
    // The null data only reserves storage; the pixels are undefined until updateSubImage writes
    // them.
    gl.texImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                  nullptr);
    GUI_CHECK_GL("glTexImage2D");
    // Bound behind the engine's state cache: tell the cache, so its next bind of another
    // name is not skipped.
    engine2d::glStateBindTexture2D(m_glName);
    m_width = width;
    m_height = height;
}

void CTextureFont::_del_texture()
{
    // A name the current GL context does not know is only forgotten.
    if (m_glName != 0 && glCalls().isTexture(m_glName))
    {
        engine2d::glStateDeleteTexture(m_glName);
    }
    m_glName = 0;
}

unsigned int CTextureFont::getGLName() const
{
    return m_glName;
}

void CTextureFont::updateSubImage(int x, int y, int width, int height, const unsigned char* pixels)
{
    // In an atlas 512 wide, x 500 with width 11 passes (511), but width 12 is refused (512).
    if (x < 0 || y < 0 || width < 0 || height < 0 || x >= m_width || y >= m_height ||
        x + width >= m_width || y + height >= m_height || pixels == nullptr)
    {
        return;
    }
    engine2d::glStateBindTexture2D(m_glName);
    // Rows are packed without padding. Under GL's default alignment of 4, a row of 5 bytes would
    // be read as 8.
    glCalls().pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GUI_CHECK_GL("glTexSubImage2D");
    glCalls().texSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_ALPHA, GL_UNSIGNED_BYTE,
                            pixels);
    GUI_CHECK_GL("glTexSubImage2D");
}

bool CTextureFont::isValid() const
{
    return true;
}

void CTextureFont::clear()
{
}

void CTextureFont::ensureLoaded(const char*)
{
}

bool CTextureFont::isFont() const
{
    return true;
}

void resizeFontTexture(ITexture* texture, int width, int height)
{
    if (auto* atlas = dynamic_cast<CTextureFont*>(texture))
    {
        // Deleted first, because _make_texture overwrites m_glName and the old texture could no
        // longer be reached.
        atlas->_del_texture();
        atlas->_make_texture(width, height);
    }
}

} // namespace gui
