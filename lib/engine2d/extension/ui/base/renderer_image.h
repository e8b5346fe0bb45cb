#pragma once

#include "core/math/SGRect.h"
#include "extension/ui/base/ui_types.h"

namespace engine2d
{
class SGNode;
}

namespace engine2d::ui
{

// A new renderer for a widget image: a nine-slice sprite or a plain sprite, autoreleased.
SGNode* createImageRenderer(bool isScale9);

// The helpers below act on the renderer's actual kind, so a widget switching its renderers
// between the two kinds never treats one as the other.

// Loads an image file (UI_TEX_TYPE_LOCAL) or a sprite frame of the shared cache
// (UI_TEX_TYPE_PLIST) into a renderer made by createImageRenderer, then gives a nine-slice
// renderer the cap insets. Nothing for a null or empty name or another type; false then and
// when the image cannot be loaded.
bool loadImageIntoRenderer(SGNode* renderer, const char* file, TextureResType type,
                           const SGRect& capInsets);

// Cap insets for a nine-slice renderer; nothing for a plain sprite.
void setRendererCapInsets(SGNode* renderer, const SGRect& capInsets);

// Stretches a nine-slice renderer to the size; nothing for a plain sprite.
void setRendererPreferredSize(SGNode* renderer, const SGSize& size);

// Mirrors a renderer: a plain sprite through its flip flag, a nine-slice one by a scale of -1.
void flipRendererX(SGNode* renderer, bool flipped);
void flipRendererY(SGNode* renderer, bool flipped);

} // namespace engine2d::ui
