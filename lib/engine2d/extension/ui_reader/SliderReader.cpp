#include "extension/ui_reader/SliderReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/editor_support/JsonHelper.h"
#include "extension/ui/widgets/Slider.h"

#include <cstring>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::Slider;
using ImageLoader = void (Slider::*)(const char*, engine2d::ui::TextureResType);

const struct
{
    const char* key;
    ImageLoader load;
} kBallImages[] = {
    {"ballNormalData", &Slider::loadSlidBallTextureNormal},
    {"ballPressedData", &Slider::loadSlidBallTexturePressed},
    {"ballDisabledData", &Slider::loadSlidBallTextureDisabled},
};

void loadJsonImage(Slider* slider, const rapidjson::Value& options, const char* key,
                   ImageLoader load)
{
    std::string name;
    engine2d::ui::TextureResType type;
    if (WidgetReader::readJsonResource(options, key, name, type))
    {
        (slider->*load)(name.c_str(), type);
    }
}

} // namespace

SliderReader* SliderReader::instance()
{
    static SliderReader* const reader = new SliderReader();
    return reader;
}

SGObject* SliderReader::createInstance()
{
    return instance();
}

void SliderReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::applyJsonOptions(widget, options);
    if (auto* slider = dynamic_cast<Slider*>(widget))
    {
        const JsonHelper json;
        const bool scale9 = json.getBoolValue(options, "scale9Enable");
        slider->setScale9Enabled(scale9);
        const float length = json.getFloatValue(options, "length", 290.0f);
        loadJsonImage(slider, options, "barFileNameData", &Slider::loadBarTexture);
        if (scale9)
        {
            slider->setSize(SGSize(length, slider->getContentSize().height));
        }
        for (const auto& image : kBallImages)
        {
            loadJsonImage(slider, options, image.key, image.load);
        }
        slider->setPercent(json.getIntValue(options, "percent"));
        loadJsonImage(slider, options, "progressBarData", &Slider::loadProgressBarTexture);
    }
    applyJsonColorOptions(widget, options);
}

void SliderReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                      const CSBNode& options)
{
    auto* slider = dynamic_cast<Slider*>(widget);
    if (slider == nullptr)
    {
        WidgetReader::applyBinaryOptions(widget, loader, options);
        return;
    }
    captureWidgetState(slider);
    int percent = 0;
    float length = 0.0f;
    for (const CSBNode& child : CSBChildren(loader, options))
    {
        if (applyPendingBinaryKey(slider, loader, child))
        {
            continue;
        }
        const char* key = child.getName(loader);
        const char* value = child.getValue(loader);
        ImageLoader load = nullptr;
        for (const auto& image : kBallImages)
        {
            if (std::strcmp(key, image.key) == 0)
            {
                load = image.load;
            }
        }
        if (std::strcmp(key, "barFileNameData") == 0)
        {
            load = &Slider::loadBarTexture;
        }
        else if (std::strcmp(key, "progressBarData") == 0)
        {
            load = &Slider::loadProgressBarTexture;
        }
        else if (std::strcmp(key, "scale9Enable") == 0)
        {
            slider->setScale9Enabled(textToBool(value));
        }
        else if (std::strcmp(key, "percent") == 0)
        {
            percent = textToInt(value);
        }
        else if (std::strcmp(key, "length") == 0)
        {
            length = textToFloat(value);
        }
        std::string name;
        engine2d::ui::TextureResType type;
        if (load != nullptr && readBinaryResource(loader, child, name, type))
        {
            (slider->*load)(name.c_str(), type);
        }
    }
    commitWidgetState(slider);
    slider->setPercent(percent);
    if (slider->isScale9Enabled())
    {
        slider->setSize(SGSize(length, slider->getContentSize().height));
    }
}

} // namespace engine2d::extension
