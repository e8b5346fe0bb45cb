#pragma once

#include "gui/graphic/texture/CTexture.h"

namespace gui
{

// The glyph atlas of a font cache: an 8-bit alpha GL texture it owns directly, filled region
// by region. Always valid; never unloaded or reloaded.
class CTextureFont : public CTexture
{
public:
    CTextureFont(int width, int height);
    ~CTextureFont() override;

    unsigned int getGLName() const override;
    // Writes width × height alpha bytes, rows top to bottom. A region that reaches the right
    // or bottom edge (or lies past it) is refused.
    void updateSubImage(int x, int y, int width, int height, const unsigned char* pixels) override;
    bool isValid() const override;
    void clear() override;
    void ensureLoaded(const char* path) override;
    bool isFont() const override;

    void _make_texture(int width, int height);
    void _del_texture();

private:
    unsigned int m_glName = 0;
};

// Re-creates a glyph atlas at a new size (its contents are lost); other textures are left
// alone.
void resizeFontTexture(ITexture* texture, int width, int height);

} // namespace gui
