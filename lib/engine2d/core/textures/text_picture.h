#pragma once

#include "core/platform/SGImage.h"
#include "core/platform/image/decoded_image.h"
#include "core/textures/font_definition.h"

namespace engine2d
{

// Draws text with the definition (sizes in pixels) into picture as SGImage::drawText does,
// with room for the whole ink, or cut to it by extent, when margins is given. False when the
// vertical alignment is unknown or the text cannot be drawn.
bool drawTextPicture(const char* text, const sgFontDefinition& definition,
                     DecodedImage& picture, TextPictureMargins* margins = nullptr,
                     TextPictureExtent extent = TextPictureExtent::kBoxAndInk);

} // namespace engine2d
