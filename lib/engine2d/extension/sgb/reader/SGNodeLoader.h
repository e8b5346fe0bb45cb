#pragma once

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/node/SGNode.h"
#include "extension/sgb/format/sgb_format.h"

#include <string>

namespace engine2d::extension
{

// One property record of a node, decoded: its kind, name and value fields (an array of
// `SGBValue`, one per field in document order; compact integers as int, packed floats as float,
// raw bytes as unsigned char, raw bools as bool, string references as text). `isExtra` marks
// the overrides a sub-document placeholder carries after its regular records; for a SubDocument
// record `subDocumentRoot` is the root of the document it names, null when that document could
// not be read.
struct SGBPropertyRecord
{
    sgb::PropertyKind kind = sgb::PropertyKind::kPosition;
    std::string name;
    bool isExtra = false;
    Retained<SGArray> values;
    Retained<SGNode> subDocumentRoot;
};

// Makes the nodes a document names by class and applies their properties. The reader calls
// createNode once per node record, then applyProperty for each of the node's records meant for
// this platform, in document order. Main thread only.
class SGNodeLoader
{
public:
    virtual ~SGNodeLoader() = default;

    // A new autoreleased node of the class, or null when no loader makes that class (the load
    // then fails).
    virtual SGNode* createNode(const std::string& className, SGNode* parent) = 0;

    virtual void applyProperty(SGNode* node, SGNode* parent,
                               const SGBPropertyRecord& property) = 0;
};

} // namespace engine2d::extension
