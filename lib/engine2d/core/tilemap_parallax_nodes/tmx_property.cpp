/*
 * Looks up a property by name; the dynamic cast turns an entry of another type into null.
 */
#include "core/tilemap_parallax_nodes/tmx_property.h"

#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"

namespace engine2d
{

SGString* tmxProperty(SGDictionary* properties, const char* name)
{
    if (properties == nullptr || name == nullptr)
    {
        return nullptr;
    }
    return dynamic_cast<SGString*>(properties->objectForKey(name));
}

} // namespace engine2d
