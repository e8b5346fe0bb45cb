#pragma once

#include "gui/font/IFont.h"

namespace gui
{

// A face of the engine's text renderer, found for the font's name by the rule engine labels
// follow (core/text/font_lookup.h): a font file on disk, or its bytes read through the file
// utilities (which reach the resource paks), a family or PostScript name, and the system font
// for a name that finds nothing. The renderer keeps the face.
class Font : public IFont
{
public:
    explicit Font(const std::string& path);
    ~Font() override;

    IFontCache* createFontCache(int cellSize, int width, int height) override;
    engine2d::FontFace* getFace() const override;
    void setFontFile(const std::string& path) override;

    // Finds the face of path; the same path again does nothing. A font file that cannot be
    // opened is logged and gives the system font.
    void _makeFont(const std::string& path);

private:
    std::string m_path;
    engine2d::FontFace* m_face = nullptr;
};

} // namespace gui
