/*
 * Makes label items drawn in a system font. Class-wide defaults for name and size live in two
 * function-local statics, and each item copies them when initialised. The per-item setters change
 * that copy and then rebuild the label, since name and size are given to a label when it is
 * created.
 */
#include "core/menu_nodes/SGMenuItemFont.h"

#include "core/label_nodes/SGLabelProtocol.h"
#include "core/label_nodes/SGLabelTTF.h"

namespace engine2d
{

namespace
{

// Returned by reference, so the static getter and setter work on one shared value.
unsigned int& defaultFontSize()
{
    static unsigned int size = 32;
    return size;
}

std::string& defaultFontName()
{
    static std::string name = "Marker Felt";
    return name;
}

} // namespace

SGMenuItemFont* SGMenuItemFont::create(const char* text)
{
    return create(text, nullptr, nullptr);
}

SGMenuItemFont* SGMenuItemFont::create(const char* text, SGObject* target, SEL_MenuHandler handler)
{
    auto* item = new SGMenuItemFont();
    item->initWithString(text, target, handler);
    item->autorelease();
    return item;
}

bool SGMenuItemFont::initWithString(const char* text, SGObject* target, SEL_MenuHandler handler)
{
    // Taken as copies: a later setFontName or setFontSize affects items initialised afterwards,
    // not this one.
    m_fontName = defaultFontName();
    m_fontSize = defaultFontSize();
    SGLabelTTF* label =
        SGLabelTTF::create(text, m_fontName.c_str(), static_cast<float>(m_fontSize));
    return initWithLabel(label, target, handler);
}

void SGMenuItemFont::setFontSize(unsigned int size)
{
    defaultFontSize() = size;
}

unsigned int SGMenuItemFont::fontSize()
{
    return defaultFontSize();
}

void SGMenuItemFont::setFontName(const char* name)
{
    defaultFontName() = name != nullptr ? name : "";
}

const char* SGMenuItemFont::fontName()
{
    // Points into the shared string, so a later setFontName can leave the pointer dangling.
    return defaultFontName().c_str();
}

void SGMenuItemFont::setFontSizeObj(unsigned int size)
{
    m_fontSize = size;
    recreateLabel();
}

unsigned int SGMenuItemFont::fontSizeObj() const
{
    return m_fontSize;
}

void SGMenuItemFont::setFontNameObj(const char* name)
{
    m_fontName = name != nullptr ? name : "";
    recreateLabel();
}

const char* SGMenuItemFont::fontNameObj() const
{
    return m_fontName.c_str();
}

void SGMenuItemFont::recreateLabel()
{
    auto* current = dynamic_cast<SGLabelProtocol*>(getLabel());
    // The text is copied before setLabel removes the old label. With no label, or one that is not
    // an SGLabelProtocol, the new label starts empty.
    const std::string text = current != nullptr ? current->getString() : "";
    setLabel(SGLabelTTF::create(text.c_str(), m_fontName.c_str(), static_cast<float>(m_fontSize)));
}

} // namespace engine2d
