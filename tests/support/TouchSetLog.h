#pragma once

#include "core/base/SGSet.h"
#include "core/touch/EGLTouchDelegate.h"
#include "core/touch/SGTouch.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace engine2d::test
{

// A GL view's touch delegate that records each touch set as one line, "began 0(10,30)
// 1(2,4)": the phase, then each touch's id and current view point, by id (set order is
// address order, which differs from run to run).
class TouchSetLog : public EGLTouchDelegate
{
public:
    void touchesBegan(SGSet* touches, SGEvent* event) override
    {
        record("began", touches);
    }

    void touchesMoved(SGSet* touches, SGEvent* event) override
    {
        record("moved", touches);
    }

    void touchesEnded(SGSet* touches, SGEvent* event) override
    {
        record("ended", touches);
    }

    void touchesCancelled(SGSet* touches, SGEvent* event) override
    {
        record("cancelled", touches);
    }

    std::vector<std::string> events;
    // The touches of the last set, in set order.
    std::vector<SGTouch*> lastTouches;

private:
    void record(const char* phase, SGSet* touches)
    {
        lastTouches.clear();
        for (SGObject* object : *touches)
        {
            lastTouches.push_back(static_cast<SGTouch*>(object));
        }
        std::vector<SGTouch*> byId = lastTouches;
        std::sort(byId.begin(), byId.end(),
                  [](SGTouch* a, SGTouch* b) { return a->getID() < b->getID(); });
        std::string line = phase;
        for (SGTouch* touch : byId)
        {
            const SGPoint point = touch->getLocationInView();
            char text[64];
            std::snprintf(text, sizeof text, " %d(%g,%g)", touch->getID(),
                          static_cast<double>(point.x), static_cast<double>(point.y));
            line += text;
        }
        events.push_back(line);
    }
};

} // namespace engine2d::test
