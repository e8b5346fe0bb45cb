#pragma once

#include "core/base/SGObject.h"

namespace engine2d
{

// The one object that stands for a script's "__nil__" inside the argument containers, which
// cannot hold null. It passes to native methods as a null argument and comes back to scripts
// as the text "<null>". Never destroyed.
class BridgeNull : public SGObject
{
public:
    // The shared instance, created on first use. Main thread only.
    static BridgeNull* sharedNull();

private:
    BridgeNull() = default;
    ~BridgeNull() override = default;
};

} // namespace engine2d
