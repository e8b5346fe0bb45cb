#pragma once

#include "gui/image/IImage.h"
#include "gui/widget/Widget.h"

namespace gui
{

// A background image and a fill image cut to a percentage of the width. Retains both.
class ProgressBar : public Widget
{
public:
    // Autoreleased.
    static ProgressBar* create();

    void refreshContent() override;
    void drawSelf(IRenderBatch* batch) override;

    virtual float getPercent() const;
    // Limited to [0, 1]; posts EVENT_PROGERSSBAR_PERCENT_CHANGED even when unchanged.
    virtual void setPercent(float percent);
    virtual IImage* getProgress() const;
    virtual void setProgress(IImage* image);
    virtual IImage* getBackground() const;
    virtual void setBackground(IImage* image);

private:
    engine2d::Retained<IImage> m_background;
    engine2d::Retained<IImage> m_progress;
    float m_percent = 0.5f;
};

} // namespace gui
