#pragma once

#include "core/actions/SGActionInstant.h"

namespace engine2d
{

// Flips its target sprite along Y at once (or back); targets that are not sprites are left
// alone. Its reverse sets the opposite flag.
class SGFlipY : public SGActionInstant
{
public:
    // Autoreleased.
    static SGFlipY* create(bool flipY);
    bool initWithFlipY(bool flipY);

    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;
    SGActionInstant* reverse() override;

private:
    bool m_flipY = false;
};

} // namespace engine2d
