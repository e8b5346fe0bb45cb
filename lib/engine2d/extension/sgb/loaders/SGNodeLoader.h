#pragma once

#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGObject.h"
#include "core/node/SGNode.h"
#include "extension/sgb/loaders/property_setters.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine2d::extension
{

class SGBReader;

// Makes the node of one class of a StageBuilder document and reads its property records: the
// record's kind fixes how its value is decoded (and records base values of animated
// properties), then the setter registered for its kind and name sets it on the node. The base
// class makes plain nodes and sets what every node has (position, anchor point, size, scale,
// skew, rotation, tag, visibility); unknown numbers, flags and strings become custom
// properties, any other unknown name logs "Unexpected property: '<name>'!". Subclasses override
// createNode and add the setters of their class, which replace the base's of the same kind and
// name. One loader serves every node of its class, so the custom properties are those of the
// node being read. Main thread only.
class SGNodeLoader : public SGObject
{
public:
    // A new autoreleased loader.
    static SGNodeLoader* loader();

    // The node (autoreleased) made by createNode, with the custom properties emptied; null
    // when the class makes no node.
    virtual SGNode* loadNode(SGNode* parent, SGBReader* reader);

    // Reads the node's regular and extra property records and applies those meant for this
    // platform. Stops at the first record the reader's cursor cannot decode.
    virtual void readProperties(SGNode* node, SGNode* parent, SGBReader* reader);

    // Name to `SGBValue` of the node last read.
    virtual SGDictionary* getCustomProperties();

protected:
    SGNodeLoader();

    // A new autoreleased node of the loader's class; null for the abstract loaders.
    virtual SGNode* createNode(SGNode* parent, SGBReader* reader);

    // Adds setters; one of a kind and name already set replaces the earlier one.
    void addSetters(const std::vector<PropertySetter>& setters);

    // Logs "Unexpected property: '<name>'!".
    static void logUnexpectedProperty(const std::string& name);
    void setCustomProperty(const std::string& name, SGObject* value);

private:
    // Decodes the value of one record of a known kind and applies it when `applies`.
    void readProperty(uint32_t kind, const std::string& name, bool applies, SGNode* target,
                      SGNode* parent, SGBReader* reader);

    Retained<SGDictionary> m_customProperties;
    // Per kind, by name.
    std::array<std::unordered_map<std::string, PropertySetter::Set>, sgb::kPropertyKindCount>
        m_setters;
};

} // namespace engine2d::extension
