/*
 * Gives scripts file contents and single image pixels as Lua values. The file functions pass a
 * byte buffer to one shared push, and the pixel functions share one bounds-checked lookup and
 * differ only in the colour type they build. Each result is left on top of the stack and its index
 * returned.
 */
#include "bindings/engine2d/platform_functions.h"

#include "core/base/sg_color.h"
#include "scripting/lua/kit/inline_values.h"

#include <memory>

namespace engine2d
{

namespace
{

// Pushes the bytes the file utilities read as one string, or nil when there are none.
lua_Object pushFileBytes(lua_State* L, const ByteBuffer& bytes)
{
    // Zero bytes give nil and not an empty string, whatever the reason for them.
    if (!bytes.empty())
    {
        lua_pushlstring(L, bytes.chars(), bytes.size());
    }
    else
    {
        lua_pushnil(L);
    }
    return lua_gettop(L);
}

// The four bytes of the pixel at (x, y) counted from 1, or null outside the image's data.
const unsigned char* pixelAt(const SGImage* image, int x, int y)
{
    const unsigned char* data = image->getData();
    if (data == nullptr || x < 1 || y < 1 || x > image->getWidth() || y > image->getHeight())
    {
        return nullptr;
    }
    // Rows and columns become zero-based, at four bytes a pixel: in an image 10 wide, (3, 2) is at
    // (1 * 10 + 2) * 4 = 48. The casts make the product size_t, not int.
    const size_t offset =
        (static_cast<size_t>(y - 1) * image->getWidth() + static_cast<size_t>(x - 1)) * 4;
    // Data with fewer than four bytes a pixel ends early: 10 x 10 at three bytes is 300 long, so
    // (10, 10) at offset 396 gives null.
    return offset + 4 <= image->getDataLength() ? data + offset : nullptr;
}

// A new colour value the script owns.
template <typename Color> lua_Object pushColor(lua_State* L, const Color& color, const char* typeName)
{
    pushNewValue<Color>(L, typeName, color);
    return lua_gettop(L);
}

} // namespace

lua_Object getFileData(SGFileUtils* files, lua_State* L, const char* fileName)
{
    // A null name never reaches the file utilities; the empty buffer becomes nil.
    return pushFileBytes(L,
                         fileName != nullptr ? files->getFileData(fileName, "rb") : ByteBuffer());
}

lua_Object getFileDataFromZip(SGFileUtils* files, lua_State* L, const char* zipFilePath,
                              const char* fileName)
{
    return pushFileBytes(L, zipFilePath != nullptr && fileName != nullptr
                                ? files->getFileDataFromZip(zipFilePath, fileName)
                                : ByteBuffer());
}

lua_Object getColor4B(SGImage* image, lua_State* L, int x, int y)
{
    const unsigned char* pixel = pixelAt(image, x, y);
    if (pixel == nullptr)
    {
        lua_pushnil(L);
        return lua_gettop(L);
    }
    return pushColor(L, sgColor4B{pixel[0], pixel[1], pixel[2], pixel[3]}, "sgColor4B");
}

lua_Object getColor4F(SGImage* image, lua_State* L, int x, int y)
{
    const unsigned char* pixel = pixelAt(image, x, y);
    if (pixel == nullptr)
    {
        lua_pushnil(L);
        return lua_gettop(L);
    }
    // Bytes 0 to 255 map to 0 to 1, so 51 becomes 0.2.
    return pushColor(L,
                     sgColor4F{pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f,
                               pixel[3] / 255.0f},
                     "sgColor4F");
}

} // namespace engine2d
