#include "gui/font/Font.h"

#include "core/log/SGLog.h"
#include "core/platform/SGFileUtils.h"
#include "core/platform/file_read_failure.h"
#include "gui/font/FontCache.h"

namespace gui
{

Font::Font(const std::string& path)
{
    _makeFont(path);
}

Font::~Font()
{
    _closeFace();
}

IFontCache* Font::createFontCache(int cellSize, int width, int height)
{
    return new FontCache(this, cellSize, width, height);
}

FT_Face Font::getFace() const
{
    return m_face;
}

void Font::setFontFile(const std::string& path)
{
    _makeFont(path);
}

void Font::_closeFace()
{
    if (m_face != nullptr)
    {
        FT_Done_Face(m_face);
        m_face = nullptr;
    }
    m_data.clear();
}

void Font::_makeFont(const std::string& path)
{
    if (path == m_path)
    {
        return;
    }
    m_path = path;
    _closeFace();
    FT_Library library = getFreeTypeLibrary();
    if (library == nullptr)
    {
        engine2d::SGLogError("gui: font %s not opened, FreeType is not running", path.c_str());
        return;
    }
    engine2d::SGFileUtils* files = engine2d::SGFileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(path);
    FT_Error error = 0;
    if (files->isAbsolutePath(fullPath))
    {
        error = FT_New_Face(library, fullPath.c_str(), 0, &m_face);
    }
    else
    {
        // Only inside a pak: FreeType reads the bytes, which must outlive the face.
        m_data = files->getFileData(path.c_str(), "rb");
        error = !m_data.empty() ? FT_New_Memory_Face(library, m_data.data(),
                                                     static_cast<FT_Long>(m_data.size()), 0,
                                                     &m_face)
                                : FT_Err_Cannot_Open_Resource;
    }
    if (error != 0)
    {
        // A file that is missing or empty says so; FreeType's code is the cause only for bytes
        // it refused.
        std::string cause;
        if (files->isAbsolutePath(fullPath))
        {
            cause = engine2d::SGDescribeUnreadFile(fullPath);
        }
        else if (m_data.empty())
        {
            cause = "not found";
        }
        if (cause.empty())
        {
            cause = "FreeType error " + std::to_string(error);
        }
        engine2d::SGLogLoadFailure("gui font", fullPath, cause);
        m_face = nullptr;
        m_data.clear();
        return;
    }
    error = FT_Select_Charmap(m_face, FT_ENCODING_UNICODE);
    if (error != 0)
    {
        engine2d::SGLogError("gui: font %s has no Unicode character map (FreeType error %d)",
                              fullPath.c_str(), error);
        _closeFace();
    }
}

} // namespace gui
