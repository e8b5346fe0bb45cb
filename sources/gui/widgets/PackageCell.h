#pragma once

#include "gui/image/IImage.h"
#include "gui/text/ITextImage.h"
#include "gui/widget/Widget.h"
#include "gui/widget/skin_images.h"

namespace gui
{

// A checkable cell: a background from its skin by state, an icon and a text, each offset
// inside the cell. Each complete press flips the checked state. Retains its text, icon and
// current background images.
class PackageCell : public Widget
{
public:
    // Autoreleased.
    static PackageCell* create();

    bool onTouchBegan(const engine2d::SGPoint& point) override;
    void onTouchEnded(const engine2d::SGPoint& point) override;
    void refreshContent() override;
    void drawSelf(IRenderBatch* batch) override;

    // Offsets in screen units (× the scale factor when scaled), not rounded.
    virtual void setIconPos(const engine2d::SGPoint& offset, bool scaled);
    virtual void setTextPos(const engine2d::SGPoint& offset, bool scaled);
    // Aligns the text image to the left and top.
    virtual void setTextImage(ILabelImage* image);
    virtual ILabelImage* getTextImage() const;
    virtual void setIconImage(IImage* image);
    virtual IImage* getIconImage() const;

    IImage* getCurrentImage() const
    {
        return m_currentImage.get();
    }

private:
    // Held, so a skin swapped for one without the state's image leaves nothing dangling.
    engine2d::Retained<IImage> m_currentImage;
    ImagePlacement m_currentPlacement;
    engine2d::SGPoint m_iconOffset;
    engine2d::SGPoint m_textOffset;
    engine2d::Retained<ILabelImage> m_textImage;
    engine2d::Retained<IImage> m_iconImage;
};

} // namespace gui
