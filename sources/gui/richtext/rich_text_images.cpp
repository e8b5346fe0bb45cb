#include "gui/richtext/rich_text_images.h"

#include "gui/image/IImage.h"

#include "core/base/Retained.h"

#include <map>

namespace gui
{

namespace
{

// Kept until the process ends without being destroyed: releasing images during static
// destruction would reach textures and pools that are gone by then.
std::map<int, engine2d::Retained<IImage>>& images()
{
    static auto* table = new std::map<int, engine2d::Retained<IImage>>();
    return *table;
}

} // namespace

void registerRichTextImage(int id, IImage* image)
{
    if (image == nullptr)
    {
        return;
    }
    images()[id].reset(image);
}

IImage* findRichTextImage(int id)
{
    const auto found = images().find(id);
    return found == images().end() ? nullptr : found->second.get();
}

void resetRichTextImages()
{
    images().clear();
}

} // namespace gui
