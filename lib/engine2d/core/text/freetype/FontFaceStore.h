#pragma once

#include "core/file_io/ByteBuffer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine2d
{

// Glyph sizes past this are refused: a label cannot show them and FreeType would allocate
// bitmaps of that size.
constexpr int kMaxFontSizePx = 1024;

// The FreeType faces text is drawn with, found by the names callers give through fontconfig: a
// name given font bytes opens them, a font file path opens that file, a PostScript name finds
// its font, anything else is matched as a family. Faces are opened once per font file or name
// given bytes and kept, with those bytes, until the store goes. Not thread-safe: the renderer
// serialises its calls.
class FontFaceStore
{
public:
    // Null, after logging, when FreeType or fontconfig cannot start.
    static std::unique_ptr<FontFaceStore> create();
    ~FontFaceStore();
    FontFaceStore(const FontFaceStore&) = delete;
    FontFaceStore& operator=(const FontFaceStore&) = delete;

    FT_Library getLibrary() const;

    // As TextRenderer::addFontFolder and addFontData.
    bool addFontFolder(const std::string& folder);
    bool addFontData(const std::string& name, const std::function<ByteBuffer()>& read);

    // The face for a caller's font name; the system font when the name finds nothing, null
    // when there is none either.
    FT_Face faceFor(const std::string& name);
    // The face of the font covering Chinese that glyphs missing from a font come from.
    FT_Face fallbackFace();
    // The store's id of one of its faces, for keys of what is kept per face.
    std::uint32_t faceIdOf(FT_Face face);

    // Sizes the face (null: false) to sizePx pixels unless it has that size already.
    static bool setSize(FT_Face face, int sizePx);

private:
    FontFaceStore() = default;
    FT_Face openFile(const std::string& path, int index);
    FT_Face openData(const std::string& name, ByteBuffer bytes);
    FT_Face openPattern(FcPattern* font);
    FT_Face openPostScriptName(const std::string& name);
    FT_Face openMatch(const std::string& family);
    void keep(const std::string& key, FT_Face face);

    FT_Library m_library = nullptr;
    FcConfig* m_config = nullptr;
    // Open faces by "file:index" (or "data:name"); names resolved to those faces.
    std::unordered_map<std::string, FT_Face> m_faces;
    std::unordered_map<std::string, FT_Face> m_facesByName;
    std::unordered_set<std::string> m_fontFolders;
    // Faces opened from bytes by the name they were given under (null when the bytes are no
    // font), and the bytes, which FreeType reads for as long as the face is open.
    std::unordered_map<std::string, FT_Face> m_facesFromData;
    std::vector<ByteBuffer> m_fontData;
    std::unordered_map<FT_Face, std::uint32_t> m_faceIds;
    // The last face asked for by faceIdOf and its id: a text's glyphs mostly come from one face.
    FT_Face m_lastFace = nullptr;
    std::uint32_t m_lastFaceId = 0;
};

} // namespace engine2d
