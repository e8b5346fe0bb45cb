/*
 * Joins tinyxml2's line number and symbolic error name into one message.
 */
#include "core/platform/xml_error.h"

#include <tinyxml2.h>

namespace engine2d
{

std::string describeXmlError(const tinyxml2::XMLDocument& document)
{
    return "XML error at line " + std::to_string(document.ErrorLineNum()) + ": " +
           document.ErrorName();
}

} // namespace engine2d
