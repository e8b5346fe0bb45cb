#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gui
{

// The one FreeType library handle of the UI library, made by the UI manager's init and
// destroyed by its uninit. Null outside that span. Main thread only.
FT_Library getFreeTypeLibrary();
// False, after logging, when FreeType cannot start; nothing when it runs already.
bool initFreeTypeLibrary();
void doneFreeTypeLibrary();

} // namespace gui
