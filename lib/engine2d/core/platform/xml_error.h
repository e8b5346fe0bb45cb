#pragma once

#include <string>

namespace tinyxml2
{
class XMLDocument;
}

namespace engine2d
{

// The cause of a failed XML parse for a load-failure line: "XML error at line 4: <name>".
std::string describeXmlError(const tinyxml2::XMLDocument& document);

} // namespace engine2d
