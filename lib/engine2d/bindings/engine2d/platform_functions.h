#pragma once

#include "core/file_utils/SGFileUtils.h"
#include "core/image/SGImage.h"

#include <tolua++.h>

namespace engine2d
{

// Script methods that push their own results: file bytes as one Lua string of exactly the size
// read (zero bytes included), image pixels as new collected colours. Each pushes nil where
// there is nothing to give and returns the stack index of what it pushed.

lua_Object getFileData(SGFileUtils* files, lua_State* L, const char* fileName);
lua_Object getFileDataFromZip(SGFileUtils* files, lua_State* L, const char* zipFilePath,
                              const char* fileName);

// The pixel in column x and row y, both counted from 1; nil for an image without data or a
// position outside it.
lua_Object getColor4B(SGImage* image, lua_State* L, int x, int y);
lua_Object getColor4F(SGImage* image, lua_State* L, int x, int y);

} // namespace engine2d
