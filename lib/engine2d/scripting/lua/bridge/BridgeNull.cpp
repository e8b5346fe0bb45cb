#include "scripting/lua/bridge/BridgeNull.h"

namespace engine2d
{

BridgeNull* BridgeNull::sharedNull()
{
    // Kept for the whole run: containers of any pool may still hold it at exit.
    static BridgeNull* const instance = new BridgeNull();
    return instance;
}

} // namespace engine2d
