#pragma once

#include <string>

namespace tinyxml2
{
class XMLDocument;
}

namespace engine2d
{

// The cause of a failed XML parse for a load-failure line, in words with the line it was
// found on: "XML error at line 4: the element \"b\" is not closed by its own end tag".
std::string describeXmlError(const tinyxml2::XMLDocument& document);

} // namespace engine2d
