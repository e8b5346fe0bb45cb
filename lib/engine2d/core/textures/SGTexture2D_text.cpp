/*
 * Turns text into a texture: drawTextPicture fills a local picture, whose RGBA pixels
 * initWithImagePixels then converts and uploads.
 */
#include "core/textures/SGTexture2D.h"
#include "core/text/text_picture.h"

namespace engine2d
{

bool SGTexture2D::initFromText(const char* text, const sgFontDefinition& definition)
{
    DecodedImage picture;
    return drawTextPicture(text, definition, picture) &&
           initWithImagePixels(picture.pixels.get(), picture.width, picture.height, 8, true, true);
}

} // namespace engine2d
