#include "extension/ui_reader/ImageViewReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/editor_support/JsonHelper.h"
#include "extension/ui/widgets/ImageView.h"

#include <cstring>

namespace engine2d::extension
{

ImageViewReader* ImageViewReader::instance()
{
    static ImageViewReader* const reader = new ImageViewReader();
    return reader;
}

SGObject* ImageViewReader::createInstance()
{
    return instance();
}

void ImageViewReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                       const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
    if (auto* image = dynamic_cast<engine2d::ui::ImageView*>(widget))
    {
        const JsonHelper json;
        std::string name;
        engine2d::ui::TextureResType type;
        if (readJsonResource(options, "fileNameData", name, type))
        {
            image->loadTexture(name.c_str(), type);
        }
        const bool scale9 = json.getBoolValue(options, "scale9Enable");
        image->setScale9Enabled(scale9);
        if (scale9)
        {
            image->setSize(SGSize(json.getFloatValue(options, "scale9Width", 80.0f),
                                  json.getFloatValue(options, "scale9Height", 80.0f)));
            image->setCapInsets(SGRect(json.getFloatValue(options, "capInsetsX"),
                                       json.getFloatValue(options, "capInsetsY"),
                                       json.getFloatValue(options, "capInsetsWidth", 1.0f),
                                       json.getFloatValue(options, "capInsetsHeight", 1.0f)));
        }
    }
    applyJsonColorOptions(widget, options);
}

void ImageViewReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                         const CSBNode& options)
{
    WidgetReader::applyBinaryOptions(widget, loader, options);
    auto* image = dynamic_cast<engine2d::ui::ImageView*>(widget);
    if (image == nullptr)
    {
        return;
    }
    captureWidgetState(image);
    SGRect capInsets;
    for (const CSBNode& child : CSBChildren(loader, options))
    {
        if (applyPendingBinaryKey(image, loader, child))
        {
            continue;
        }
        const char* key = child.getName(loader);
        const char* value = child.getValue(loader);
        const SGSize size = image->getSize();
        if (std::strcmp(key, "scale9Enable") == 0)
        {
            image->setScale9Enabled(textToBool(value));
        }
        else if (std::strcmp(key, "fileNameData") == 0)
        {
            std::string name;
            engine2d::ui::TextureResType type;
            if (readBinaryResource(loader, child, name, type))
            {
                image->loadTexture(name.c_str(), type);
            }
        }
        else if (std::strcmp(key, "scale9Width") == 0)
        {
            image->setSize(SGSize(textToFloat(value), size.height));
        }
        else if (std::strcmp(key, "scale9Height") == 0)
        {
            image->setSize(SGSize(size.width, textToFloat(value)));
        }
        else if (std::strcmp(key, "capInsetsX") == 0)
        {
            capInsets.origin.x = textToFloat(value);
        }
        else if (std::strcmp(key, "capInsetsY") == 0)
        {
            capInsets.origin.y = textToFloat(value);
        }
        else if (std::strcmp(key, "capInsetsWidth") == 0)
        {
            capInsets.size.width = textToFloat(value);
        }
        else if (std::strcmp(key, "capInsetsHeight") == 0)
        {
            capInsets.size.height = textToFloat(value);
        }
    }
    if (image->isScale9Enabled())
    {
        image->setCapInsets(capInsets);
    }
    // The commit comes last, so the pending "width" and "height" win over the Scale9 size.
    commitWidgetState(image);
}

} // namespace engine2d::extension
