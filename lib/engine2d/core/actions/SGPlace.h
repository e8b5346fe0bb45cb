#pragma once

#include "core/actions/SGActionInstant.h"
#include "core/math/SGPoint.h"

namespace engine2d
{

// Places its target at a position at once; its reverse is a copy.
class SGPlace : public SGActionInstant
{
public:
    // Autoreleased.
    static SGPlace* create(const SGPoint& position);
    bool initWithPosition(const SGPoint& position);

    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

private:
    SGPoint m_position;
};

} // namespace engine2d
