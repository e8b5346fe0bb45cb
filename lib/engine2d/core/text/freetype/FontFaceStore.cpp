#include "core/text/freetype/FontFaceStore.h"

#include "core/log/SGLog.h"
#include "core/support/utf_conversion.h"

#include <filesystem>
#include <system_error>

namespace engine2d
{

namespace
{

// Family of the font used for characters the named font lacks: it covers Chinese as well as
// Latin, and the setup script installs it.
constexpr const char* kFallbackFamily = "WenQuanYi Micro Hei";
constexpr const char* kSystemFamily = "sans-serif";

// The family a caller's font name asks for: the last path component without its extension.
// A name that is not UTF-8 or is empty asks for the system font.
std::string familyForName(const std::string& name)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(name.data());
    if (name.empty() || !isLegalUtf8String(&begin, begin + name.size()))
    {
        return kSystemFamily;
    }
    std::string family = name;
    const size_t slash = family.find_last_of('/');
    if (slash != std::string::npos)
    {
        family.erase(0, slash + 1);
    }
    const size_t dot = family.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
    {
        family.erase(dot);
    }
    return family.empty() ? kSystemFamily : family;
}

// Why FreeType did not open the font file at path, for its load-failure line.
std::string fontFailureCause(const std::string& path, FT_Error error)
{
    std::error_code sizeError;
    if (std::filesystem::file_size(path, sizeError) == 0 && !sizeError)
    {
        return "empty file; the default sans is used instead";
    }
    return "not a font (FreeType error " + std::to_string(error) +
           "); the default sans is used instead";
}

} // namespace

std::unique_ptr<FontFaceStore> FontFaceStore::create()
{
    std::unique_ptr<FontFaceStore> store(new FontFaceStore());
    const FT_Error error = FT_Init_FreeType(&store->m_library);
    if (error != 0)
    {
        store->m_library = nullptr;
        SGLogError("text: FreeType failed to start (error %d)", error);
        return nullptr;
    }
    store->m_config = FcInitLoadConfigAndFonts();
    if (store->m_config == nullptr)
    {
        SGLogError("text: fontconfig failed to load its configuration");
        return nullptr;
    }
    return store;
}

FontFaceStore::~FontFaceStore()
{
    for (auto& entry : m_faces)
    {
        FT_Done_Face(entry.second);
    }
    if (m_library != nullptr)
    {
        FT_Done_FreeType(m_library);
    }
    if (m_config != nullptr)
    {
        FcConfigDestroy(m_config);
    }
}

FT_Library FontFaceStore::getLibrary() const
{
    return m_library;
}

bool FontFaceStore::addFontFolder(const std::string& folder)
{
    // A folder is tried once: one that cannot be read is not logged again on every text.
    if (!m_fontFolders.insert(folder).second)
    {
        return true;
    }
    if (FcConfigAppFontAddDir(m_config, reinterpret_cast<const FcChar8*>(folder.c_str())) ==
        FcFalse)
    {
        SGLogError("text: cannot read the font folder %s", folder.c_str());
        return false;
    }
    // Names resolved before may find one of the new fonts now.
    m_facesByName.clear();
    return true;
}

bool FontFaceStore::addFontData(const std::string& name,
                                const std::function<ByteBuffer()>& read)
{
    auto found = m_facesFromData.find(name);
    if (found != m_facesFromData.end())
    {
        return found->second != nullptr;
    }
    ByteBuffer bytes = read();
    if (bytes.empty())
    {
        return false;
    }
    // The name may have found a system font before its bytes were known.
    m_facesByName.erase(name);
    return openData(name, std::move(bytes)) != nullptr;
}

// The face of a font file, opened once.
FT_Face FontFaceStore::openFile(const std::string& path, int index)
{
    const std::string key = path + ":" + std::to_string(index);
    auto found = m_faces.find(key);
    if (found != m_faces.end())
    {
        return found->second;
    }
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Face(m_library, path.c_str(), index, &face);
    if (error != 0)
    {
        SGLogLoadFailure("font", path, fontFailureCause(path, error));
        return nullptr;
    }
    keep(key, face);
    return face;
}

// Opens the bytes as a font, kept under name; null, after logging, when they are none.
FT_Face FontFaceStore::openData(const std::string& name, ByteBuffer bytes)
{
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Memory_Face(m_library, bytes.data(),
                                              static_cast<FT_Long>(bytes.size()), 0, &face);
    if (error != 0)
    {
        SGLogLoadFailure("font", name,
                         "not a font (FreeType error " + std::to_string(error) +
                             "); the default sans is used instead");
        m_facesFromData.emplace(name, nullptr);
        return nullptr;
    }
    m_fontData.push_back(std::move(bytes));
    keep("data:" + name, face);
    m_facesFromData.emplace(name, face);
    return face;
}

void FontFaceStore::keep(const std::string& key, FT_Face face)
{
    m_faces.emplace(key, face);
    m_faceIds.emplace(face, static_cast<std::uint32_t>(m_faceIds.size()));
}

FT_Face FontFaceStore::openPattern(FcPattern* font)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
    {
        return nullptr;
    }
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return openFile(reinterpret_cast<const char*>(file), index);
}

// The font whose PostScript name is name, among the system's and the program's fonts.
FT_Face FontFaceStore::openPostScriptName(const std::string& name)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* fonts = FcFontList(m_config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FT_Face face = nullptr;
    if (fonts != nullptr)
    {
        for (int i = 0; i < fonts->nfont && face == nullptr; ++i)
        {
            face = openPattern(fonts->fonts[i]);
        }
        FcFontSetDestroy(fonts);
    }
    return face;
}

// Fontconfig's best match for the family: the family itself when it is there, else its
// configured substitute or the default font.
FT_Face FontFaceStore::openMatch(const std::string& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(m_config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
    {
        return nullptr;
    }
    FT_Face face = openPattern(match);
    FcPatternDestroy(match);
    return face;
}

FT_Face FontFaceStore::faceFor(const std::string& name)
{
    auto found = m_facesByName.find(name);
    if (found != m_facesByName.end())
    {
        return found->second;
    }
    auto fromData = m_facesFromData.find(name);
    FT_Face face = fromData != m_facesFromData.end() ? fromData->second : nullptr;
    std::error_code error;
    if (face == nullptr && !name.empty() && name[0] == '/' &&
        std::filesystem::is_regular_file(name, error))
    {
        face = openFile(name, 0);
    }
    const std::string family = familyForName(name);
    if (face == nullptr)
    {
        face = openPostScriptName(family);
    }
    if (face == nullptr)
    {
        face = openMatch(family);
    }
    if (face == nullptr && family != kSystemFamily)
    {
        face = openMatch(kSystemFamily);
    }
    m_facesByName.emplace(name, face);
    return face;
}

FT_Face FontFaceStore::fallbackFace()
{
    return faceFor(kFallbackFamily);
}

std::uint32_t FontFaceStore::faceIdOf(FT_Face face)
{
    if (face != m_lastFace)
    {
        m_lastFaceId = m_faceIds[face];
        m_lastFace = face;
    }
    return m_lastFaceId;
}

bool FontFaceStore::setSize(FT_Face face, int sizePx)
{
    if (face == nullptr)
    {
        return false;
    }
    if (face->size != nullptr && face->size->metrics.y_ppem == sizePx &&
        face->size->metrics.x_ppem == sizePx)
    {
        return true;
    }
    return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(sizePx)) == 0;
}

} // namespace engine2d
