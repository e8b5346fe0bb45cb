#pragma once

// Helpers the text, bar and view widget package file calls as methods (tolua_outside), named
// as the scripts call them so that their errors name the script function: the text setters
// take a text object the wrapper echoes, and the scroll view's shorter addNode forms reach the
// inherited overloads that its own override hides.

#include "extension/ui/scroll/ScrollView.h"
#include "extension/ui/widgets/Label.h"
#include "extension/ui/widgets/LabelAtlas.h"
#include "extension/ui/widgets/TextField.h"

#include <string>

namespace engine2d::studio_lua
{

inline void setText(ui::Label* label, const std::string& text)
{
    label->setText(text.c_str());
}

inline void setFontName(ui::Label* label, const std::string& fontName)
{
    label->setFontName(fontName.c_str());
}

inline void setProperty(ui::LabelAtlas* atlas, const std::string& stringValue,
                             const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap)
{
    atlas->setProperty(stringValue.c_str(), charMapFile.c_str(), itemWidth, itemHeight,
                       startCharMap.c_str());
}

inline void setStringValue(ui::LabelAtlas* atlas, const std::string& text)
{
    atlas->setStringValue(text.c_str());
}

inline void setText(ui::TextField* field, const std::string& text)
{
    field->setText(text.c_str());
}

inline void setPlaceHolder(ui::TextField* field, const std::string& text)
{
    field->setPlaceHolder(text.c_str());
}

inline void setFontName(ui::TextField* field, const std::string& fontName)
{
    field->setFontName(fontName.c_str());
}

inline void addNode(ui::ScrollView* view, SGNode* node)
{
    static_cast<ui::Widget*>(view)->addNode(node);
}

inline void addNode(ui::ScrollView* view, SGNode* node, int zOrder)
{
    static_cast<ui::Widget*>(view)->addNode(node, zOrder);
}

} // namespace engine2d::studio_lua
