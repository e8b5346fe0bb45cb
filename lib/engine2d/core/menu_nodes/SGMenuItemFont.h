#pragma once

#include "core/menu_nodes/SGMenuItemLabel.h"

#include <string>

namespace engine2d
{

// A label item whose label is a system-font label, with a class-wide default font and size.
class SGMenuItemFont : public SGMenuItemLabel
{
public:
    // Autoreleased.
    static SGMenuItemFont* create(const char* text);
    static SGMenuItemFont* create(const char* text, SGObject* target, SEL_MenuHandler handler);

    bool initWithString(const char* text, SGObject* target, SEL_MenuHandler handler);

    // The defaults new items take: 32 and "Marker Felt" at start.
    static void setFontSize(unsigned int size);
    static unsigned int fontSize();
    static void setFontName(const char* name);
    static const char* fontName();

    // Each makes a new label with the current text.
    void setFontSizeObj(unsigned int size);
    unsigned int fontSizeObj() const;
    void setFontNameObj(const char* name);
    const char* fontNameObj() const;

private:
    void recreateLabel();

    unsigned int m_fontSize = 0;
    std::string m_fontName;
};

} // namespace engine2d
