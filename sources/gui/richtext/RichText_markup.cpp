/*
 * Turns a markup string into content of the widget. A private copy of the string is parsed into a
 * node tree, its top-level elements are walked in document order, and each known name is handed to
 * the matching layout step. Elements with other names are skipped, and the height is fitted once
 * at the end.
 */
#include "gui/richtext/RichText.h"

#include "gui/richtext/rich_xml.h"
#include "gui/richtext/text_formats.h"
#include "gui/text/utf8_text.h"

#include "core/log/SGLog.h"

#include <cstring>
#include <vector>

namespace gui
{

namespace
{

// The lengths are compared too, so "r" does not match a longer name such as "red".
bool isNamed(const XmlNode& node, const char* name)
{
    return node.name_size() == std::strlen(name) &&
           std::strncmp(node.name(), name, node.name_size()) == 0;
}

std::string contentOf(const XmlNode& node)
{
    return std::string(node.value(), node.value_size());
}

const TextFormat& formatOf(const XmlNode& node)
{
    return getTextFormat(readIntAttribute(node, "font"));
}

} // namespace

void RichText::append(const std::string& markup)
{
    if (markup.empty())
    {
        return;
    }
    // The whole string parses before anything is added, so a bad one adds nothing.
    std::vector<char> buffer(markup.begin(), markup.end());
    // Declared after the buffer its nodes point into, so it is destroyed first.
    XmlDocument document;
    std::string error;
    if (!parseXmlInPlace(buffer, document, error))
    {
        engine2d::SGLogError("xml parse error: %s", error.c_str());
        return;
    }
    for (const XmlNode* node = findChildElement(document, nullptr); node != nullptr;
         node = nextElement(*node))
    {
        if (isNamed(*node, "text"))
        {
            std::wstring text;
            if (node->value_size() != 0)
            {
                utf8ToWide(contentOf(*node), text);
            }
            if (!text.empty())
            {
                _appendText(formatOf(*node), text, readAlignAttribute(*node, "align"));
            }
        }
        else if (isNamed(*node, "label"))
        {
            _appendLabel(formatOf(*node), contentOf(*node), readStringAttribute(*node, "name"),
                         readIntAttribute(*node, "data"), readAlignAttribute(*node, "align"));
        }
        else if (isNamed(*node, "r") || isNamed(*node, "R"))
        {
            const TextFormat& format = formatOf(*node);
            _startLine();
            // A line break brings no element that could give its line a height, so the size of its
            // format does; a font id without a format gives 0.
            m_lines.back().height = format.size;
        }
        else if (isNamed(*node, "image"))
        {
            _appendImage(readIntAttribute(*node, "id"));
        }
    }
    _fitHeight();
}

} // namespace gui
