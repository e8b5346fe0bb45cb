#pragma once

#include "core/actions/SGActionInstant.h"

namespace engine2d
{

// Flips its target sprite along X at once (or back); targets that are not sprites are left
// alone. Its reverse sets the opposite flag.
class SGFlipX : public SGActionInstant
{
public:
    // Autoreleased.
    static SGFlipX* create(bool flipX);
    bool initWithFlipX(bool flipX);

    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;
    SGActionInstant* reverse() override;

private:
    bool m_flipX = false;
};

} // namespace engine2d
