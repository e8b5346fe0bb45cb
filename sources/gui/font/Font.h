#pragma once

#include "core/file_io/ByteBuffer.h"
#include "gui/font/IFont.h"

#include <memory>

namespace gui
{

// A FreeType face opened from a file on disk, or from bytes read through the file utilities
// (which reach the resource paks) and kept while the face lives.
class Font : public IFont
{
public:
    explicit Font(const std::string& path);
    ~Font() override;

    IFontCache* createFontCache(int cellSize, int width, int height) override;
    FT_Face getFace() const override;
    void setFontFile(const std::string& path) override;

    // Opens the face of path; the same path again does nothing. A font that cannot be opened
    // is logged and leaves no face.
    void _makeFont(const std::string& path);

private:
    void _closeFace();

    std::string m_path;
    FT_Face m_face = nullptr;
    engine2d::ByteBuffer m_data;
};

} // namespace gui
