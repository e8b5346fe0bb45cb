#pragma once

#include "core/color_layers/SGLayerColor.h"

#include <string>

namespace engine2d
{
class SGLabelTTF;
}

namespace app
{

// What a window shows of a playing video: a black box the size of the video with the skip
// title in white with a black shadow near its top right corner. A touch anywhere on it skips
// the video. Autoreleased by create; main thread only.
class QVVideoOverlayView : public engine2d::SGLayerColor
{
public:
    // width, height: the video's size in points.
    static QVVideoOverlayView* create(float width, float height);

    void setSkipTitle(const std::string& title);
    const std::string& getSkipTitle() const;

    void onEnter() override;
    void onExit() override;
    bool sgTouchBegan(engine2d::SGTouch* touch, engine2d::SGEvent* event) override;
    void sgTouchEnded(engine2d::SGTouch* touch, engine2d::SGEvent* event) override;

private:
    engine2d::SGLabelTTF* m_title = nullptr;
    std::string m_skipTitle;
};

} // namespace app
