#pragma once

#include "core/base/SGObject.h"
#include "core/node/SGNode.h"
#include "extension/sgb/loaders/property_setters.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine2d::extension
{

class SGBReader;

// One property record being read: the node it sets, that node's parent, the reader and the
// record's name.
struct PropertyRecord
{
    SGNode* node;
    SGNode* parent;
    SGBReader* reader;
    const std::string& name;
};

// Consumes the value of a record of the kind (one the cursor accepted), even when the record is
// not applied, and decodes it. Positions and scales are set on the node at once, and the base
// values of animated properties recorded. Empty for a control callback that binds nothing,
// which is not applied.
std::optional<PropertyValue> decodeProperty(sgb::PropertyKind kind, const PropertyRecord& record);

// The custom property (an autoreleased `SGBValue`) that a record of the kind becomes when no
// setter takes its name: numbers, flags and strings do; null for every other kind.
SGObject* customPropertyValue(sgb::PropertyKind kind, const PropertyValue& value);

} // namespace engine2d::extension
