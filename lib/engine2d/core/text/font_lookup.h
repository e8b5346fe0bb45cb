#pragma once

#include "core/text/TextRenderer.h"

namespace engine2d
{

// The font a caller's name (null: none) asks the renderer for, the one rule engine labels and
// the game's UI both follow: the bundle's "fonts" folders are registered as the program's
// fonts, a font file name found through the search paths becomes that file's full path, one
// that only a mounted pak holds is handed to the renderer as its bytes, and any other name is
// left for the renderer to find as a PostScript or family name (the system font when it finds
// nothing). Kept per name until the search paths change. Main thread.
TextFont lookUpFont(TextRenderer& renderer, const char* fontName, int fontSize);

} // namespace engine2d
