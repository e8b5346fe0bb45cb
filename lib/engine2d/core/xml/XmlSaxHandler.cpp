/*
 * Translates tinyxml2's depth-first walk over a parsed document into delegator calls. Each visit
 * asks the parser for the delegator again, so one set or cleared during an event counts from the
 * next visit on; with none set the walk goes on silently.
 */
#include "core/xml/XmlSaxHandler.h"

#include "core/xml/SGSAXDelegator.h"
#include "core/xml/SGSAXParser.h"

#include <cstring>
#include <vector>

namespace engine2d
{

XmlSaxHandler::XmlSaxHandler(SGSAXParser* parser) : m_parser(parser)
{
}

bool XmlSaxHandler::VisitEnter(const tinyxml2::XMLElement& element,
                               const tinyxml2::XMLAttribute* firstAttribute)
{
    SGSAXDelegator* delegator = m_parser->getDelegator();
    if (delegator == nullptr)
    {
        return true;
    }
    std::vector<const char*> attributes;
    for (const tinyxml2::XMLAttribute* a = firstAttribute; a != nullptr; a = a->Next())
    {
        attributes.push_back(a->Name());
        attributes.push_back(a->Value());
    }
    // The null ends the list: a="1" gives {"a", "1", null}, and an element without attributes
    // gives {null}. The array lives only until startElement returns.
    attributes.push_back(nullptr);
    delegator->startElement(m_parser, element.Value(), attributes.data());
    return true;
}

bool XmlSaxHandler::VisitExit(const tinyxml2::XMLElement& element)
{
    SGSAXDelegator* delegator = m_parser->getDelegator();
    if (delegator != nullptr)
    {
        delegator->endElement(m_parser, element.Value());
    }
    // True keeps the walk going; false would make tinyxml2 skip the siblings that follow.
    return true;
}

bool XmlSaxHandler::Visit(const tinyxml2::XMLText& text)
{
    SGSAXDelegator* delegator = m_parser->getDelegator();
    if (delegator != nullptr)
    {
        const char* value = text.Value();
        delegator->textHandler(m_parser, value, static_cast<int>(std::strlen(value)));
    }
    return true;
}

} // namespace engine2d
