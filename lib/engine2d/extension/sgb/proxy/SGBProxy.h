#pragma once

#include "core/layers/SGLayer.h"
#include "extension/sgb/reader/SGBReader.h"

#include <functional>
#include <string>

namespace engine2d::extension
{

// What scripts load StageBuilder documents through: it makes readers over the shared loader
// library, reads documents (with itself as owner when asked), names a loaded node's engine
// class so a script can cast it, and attaches script handlers to the menu items and controls a
// reader collected. A layer with no state of its own. Main thread only.
class SGBProxy : public SGLayer
{
public:
    // Initialised and autoreleased; null when the layer cannot initialise.
    static SGBProxy* create();

    // A new autoreleased reader over the shared loader library, with no assigner, resolver or
    // loader listener.
    SGBReader* createSGBReader();

    // The document's root node, or null for a null reader or an empty name (the reader is not
    // touched then). With `setOwner` the proxy is the document's owner. The director's window
    // size is the root's container.
    SGNode* readSGBFromFile(const std::string& fileName, SGBReader* reader, bool setOwner);

    // The engine class name a script casts the node to, the most derived of those scripts know
    // ("SGNode" for any other node); null for null.
    static const char* getNodeTypeName(SGNode* node);

    // Makes a new script handler id for each registration; the registered object owns it.
    using HandlerSource = std::function<int()>;

    // A menu item gets one click listener; a control gets one handler for each of the nine
    // control events whose bit (0 to 8) is set in `controlEvents` (higher bits are ignored),
    // each replacing the control's earlier handler for that event. Any other node, or null,
    // gets nothing and no handler is made.
    static void setCallback(SGNode* node, const HandlerSource& makeHandler, int controlEvents);
};

} // namespace engine2d::extension
