#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "effects/data/CChildEffectData.h"

#include <cstdint>
#include <vector>

namespace QKXML
{
class CXmlNode;
}

namespace qkfx
{

// One parsed effect file: its loop count, divide layer, period length in frames of 1/30 s,
// event frame and child descriptions in document order.
class CEffectData : public engine2d::SGObject
{
public:
    using Children = std::vector<engine2d::Retained<CChildEffectData>>;

    // Reads the file (leading "/" skipped); false when it has no root element.
    bool load(const char* fileName);
    // Reads a parsed root element.
    void loadRoot(const QKXML::CXmlNode& root);

    int32_t getLoop() const
    {
        return m_loop;
    }
    int32_t getDivide() const
    {
        return m_divide;
    }
    int32_t getFrames() const
    {
        return m_frames;
    }
    int32_t getEventFrame() const
    {
        return m_eventFrame;
    }
    int32_t getEventData() const
    {
        return m_eventData;
    }
    const Children& getChildren() const
    {
        return m_children;
    }

private:
    void readEvents(const QKXML::CXmlNode& events);

    int32_t m_loop = -1;
    int32_t m_divide = 0;
    int32_t m_frames = 0;
    int32_t m_eventFrame = -1;
    int32_t m_eventData = 0;
    Children m_children;
};

} // namespace qkfx
