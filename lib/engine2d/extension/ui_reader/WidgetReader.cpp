#include "extension/ui_reader/WidgetReader.h"

#include "extension/editor_support/CSBLoader.h"
#include "extension/ui/base/Widget.h"

#include <cstdlib>

namespace engine2d::extension
{

WidgetReader* WidgetReader::instance()
{
    static WidgetReader* const reader = new WidgetReader();
    return reader;
}

SGObject* WidgetReader::createInstance()
{
    return instance();
}

void WidgetReader::applyJsonOptions(engine2d::ui::Widget*, const rapidjson::Value&)
{
}

void WidgetReader::applyJsonColorOptions(engine2d::ui::Widget*, const rapidjson::Value&)
{
}

void WidgetReader::applyBinaryOptions(engine2d::ui::Widget*, const CSBLoader&, const CSBNode&)
{
}

int WidgetReader::textToInt(const char* text)
{
    return text != nullptr ? std::atoi(text) : 0;
}

bool WidgetReader::textToBool(const char* text)
{
    return textToInt(text) == 1;
}

float WidgetReader::textToFloat(const char* text)
{
    return text != nullptr ? static_cast<float>(std::atof(text)) : 0.0f;
}

std::string WidgetReader::resolveBinaryFilePath(const CSBLoader&, const CSBNode&, int)
{
    return std::string();
}

int WidgetReader::binaryResourceType(const CSBLoader&, const CSBNode&)
{
    return -1;
}

void WidgetReader::captureWidgetState(engine2d::ui::Widget*)
{
}

bool WidgetReader::applyPendingBinaryKey(engine2d::ui::Widget*, const CSBLoader&, const CSBNode&)
{
    return false;
}

void WidgetReader::commitWidgetState(engine2d::ui::Widget*)
{
}

const sgColor3B& WidgetReader::pendingColor() const
{
    return m_color;
}

uint8_t WidgetReader::pendingOpacity() const
{
    return m_opacity;
}

} // namespace engine2d::extension
