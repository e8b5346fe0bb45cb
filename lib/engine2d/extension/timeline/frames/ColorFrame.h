#pragma once

#include "core/base/sg_color.h"
#include "extension/timeline/frames/Frame.h"

#include <cstdint>

namespace studio::timeline
{

// The node's colour and opacity; entering the frame turns on the node's cascading of both.
class ColorFrame : public Frame
{
public:
    // Autoreleased; opaque white.
    static ColorFrame* create();

    void onEnter(Frame* next) override;
    // Each channel is value + difference × percent, truncated to a byte.
    void apply(float percent) override;
    Frame* clone() override;

    void setAlpha(uint8_t alpha);
    uint8_t getAlpha() const;
    void setColor(const engine2d::sgColor3B& color);
    const engine2d::sgColor3B& getColor() const;

private:
    uint8_t m_alpha = 255;
    engine2d::sgColor3B m_color{255, 255, 255};
    // Differences toward the next frame, -255 to 255.
    int m_betweenAlpha = 0;
    int m_betweenRed = 0;
    int m_betweenGreen = 0;
    int m_betweenBlue = 0;
};

} // namespace studio::timeline
