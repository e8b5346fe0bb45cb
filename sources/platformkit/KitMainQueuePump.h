#pragma once

#include "core/base/SGObject.h"

namespace platformkit
{

// Drains the kit's main queue once per frame when the main loop's scheduler updates it.
class KitMainQueuePump : public engine2d::SGObject
{
public:
    void update(float seconds) override;
};

} // namespace platformkit
