#include "extension/ui_reader/CheckBoxReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/ui/widgets/CheckBox.h"

#include <cstring>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::CheckBox;
using ImageLoader = void (CheckBox::*)(const char*, engine2d::ui::TextureResType);

const struct
{
    const char* key;
    ImageLoader load;
} kStateImages[] = {
    {"backGroundBoxData", &CheckBox::loadTextureBackGround},
    {"backGroundBoxSelectedData", &CheckBox::loadTextureBackGroundSelected},
    {"frontCrossData", &CheckBox::loadTextureFrontCross},
    {"backGroundBoxDisabledData", &CheckBox::loadTextureBackGroundDisabled},
    {"frontCrossDisabledData", &CheckBox::loadTextureFrontCrossDisabled},
};

} // namespace

CheckBoxReader* CheckBoxReader::instance()
{
    static CheckBoxReader* const reader = new CheckBoxReader();
    return reader;
}

SGObject* CheckBoxReader::createInstance()
{
    return instance();
}

void CheckBoxReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
    if (auto* box = dynamic_cast<CheckBox*>(widget))
    {
        for (const auto& image : kStateImages)
        {
            std::string name;
            engine2d::ui::TextureResType type;
            if (readJsonResource(options, image.key, name, type))
            {
                (box->*image.load)(name.c_str(), type);
            }
        }
    }
    applyJsonColorOptions(widget, options);
}

void CheckBoxReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                        const CSBNode& options)
{
    auto* box = dynamic_cast<CheckBox*>(widget);
    if (box == nullptr)
    {
        WidgetReader::applyBinaryOptions(widget, loader, options);
        return;
    }
    captureWidgetState(box);
    for (const CSBNode& child : CSBChildren(loader, options))
    {
        if (applyPendingBinaryKey(box, loader, child))
        {
            continue;
        }
        const char* key = child.getName(loader);
        for (const auto& image : kStateImages)
        {
            std::string name;
            engine2d::ui::TextureResType type;
            if (std::strcmp(key, image.key) == 0 && readBinaryResource(loader, child, name, type))
            {
                (box->*image.load)(name.c_str(), type);
            }
        }
    }
    commitWidgetState(box);
}

} // namespace engine2d::extension
