/*
 * Turns the error state of a tinyxml2 document into one phrase for the log. describeXmlError puts
 * the line number in front of a cause chosen by error code, with the element's name where
 * tinyxml2's own message gives one. It is meant for a document whose Parse has just failed.
 */
#include "core/xml/xml_error.h"

#include <tinyxml2.h>

#include <cstring>

namespace engine2d
{

namespace
{

// The element the parser names in its own message ("... XMLElement name=armatures"); empty
// when it names none.
std::string elementNamed(const tinyxml2::XMLDocument& document)
{
    // This must match tinyxml2's wording. If it does not occur, the name stays empty and the
    // descriptions simply leave it out.
    static constexpr char kMarker[] = "XMLElement name=";
    const char* text = document.ErrorStr();
    const char* marker = text != nullptr ? std::strstr(text, kMarker) : nullptr;
    // sizeof counts the terminating zero, so 17 - 1 = 16 characters are skipped; everything after
    // them is taken as the name.
    return marker != nullptr ? std::string(marker + sizeof kMarker - 1) : std::string();
}

// The leading blank lets the result be appended directly to a cause.
std::string inElement(const std::string& element)
{
    return element.empty() ? std::string() : " in the element \"" + element + "\"";
}

// What went wrong, in words a writer of the file can act on.
std::string describeCause(const tinyxml2::XMLDocument& document)
{
    const std::string element = elementNamed(document);
    switch (document.ErrorID())
    {
    case tinyxml2::XML_ERROR_MISMATCHED_ELEMENT:
        return element.empty() ? "an element is not closed by its own end tag"
                               : "the element \"" + element + "\" is not closed by its own end tag";
    case tinyxml2::XML_ERROR_PARSING_ELEMENT:
        return "a malformed tag" + inElement(element);
    case tinyxml2::XML_ERROR_PARSING_ATTRIBUTE:
        return "a malformed attribute (values need quotes)" + inElement(element);
    case tinyxml2::XML_ERROR_PARSING_TEXT:
        return "text that no element encloses, or that runs to the end of the file";
    case tinyxml2::XML_ERROR_PARSING_CDATA:
        return "a CDATA section without its closing \"]]>\"";
    case tinyxml2::XML_ERROR_PARSING_COMMENT:
        return "a comment without its closing \"-->\"";
    case tinyxml2::XML_ERROR_PARSING_DECLARATION:
        return "a malformed \"<?...?>\" declaration";
    case tinyxml2::XML_ERROR_PARSING_UNKNOWN:
        return "a malformed \"<!...>\" construct";
    case tinyxml2::XML_ERROR_EMPTY_DOCUMENT:
        return "no element at all";
    case tinyxml2::XML_ERROR_PARSING:
        return "the file ends inside an element";
    case tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED:
        return "elements nested too deeply";
    default:
        // Codes without their own wording show tinyxml2's name for them.
        return document.ErrorName();
    }
}

} // namespace

std::string describeXmlError(const tinyxml2::XMLDocument& document)
{
    const int line = document.ErrorLineNum();
    return (line > 0 ? "XML error at line " + std::to_string(line) : std::string("XML error")) +
           ": " + describeCause(document);
}

} // namespace engine2d
