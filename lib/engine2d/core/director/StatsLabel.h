#pragma once

#include "core/math/SGPoint.h"

#include <functional>
#include <memory>

namespace engine2d
{

// One line of the director's statistics display (frame rate, seconds per frame, draw calls).
// The label layer provides them through the factory the director is given; without one the
// statistics are counted but not shown.
class StatsLabel
{
public:
    virtual ~StatsLabel() = default;

    virtual void setString(const char* text) = 0;
    // In points, from the bottom left of the screen.
    virtual void setPosition(const SGPoint& position) = 0;
    virtual void visit() = 0;
};

// Makes a statistics label showing the text; null when it cannot be made. Dropping every
// label of a set before the next set is made lets the factory free what they share.
using StatsLabelFactory = std::function<std::unique_ptr<StatsLabel>(const char* text)>;

} // namespace engine2d
