/*
 * Keeps one process-wide FreeType handle whose null value means not running: starting twice reuses
 * it, a failed start or a shutdown puts null back, and stopping when nothing runs does nothing.
 */
#include "gui/font/freetype_library.h"

#include "core/log/SGLog.h"

namespace gui
{

namespace
{
FT_Library g_library = nullptr;
} // namespace

FT_Library getFreeTypeLibrary()
{
    return g_library;
}

bool initFreeTypeLibrary()
{
    if (g_library != nullptr)
    {
        return true;
    }
    const FT_Error error = FT_Init_FreeType(&g_library);
    if (error != 0)
    {
        engine2d::SGLogError("gui: FT_Init_FreeType failed (error %d)", error);
        g_library = nullptr;
        return false;
    }
    return true;
}

void doneFreeTypeLibrary()
{
    if (g_library != nullptr)
    {
        FT_Done_FreeType(g_library);
        g_library = nullptr;
    }
}

} // namespace gui
