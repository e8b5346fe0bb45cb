#pragma once

#include "gui/text/ITextImage.h"
#include "gui/widgets/StaticImage.h"

#include <string>

namespace gui
{

// A static image with a text image over it. While its text image reports a height change,
// each redraw of the tree dispatches EVENT_LABEL_RESIZE to the label's receivers at once.
// Retains its text image.
class Label : public StaticImage
{
public:
    // Autoreleased.
    static Label* create();

    // Also gives the text image the new size and lays its lines out again.
    void setSize(const engine2d::SGSize& size, bool scaled) override;
    void refreshContent() override;
    void drawSelf(IRenderBatch* batch) override;

    void setTextImage(ILabelImage* image);
    ILabelImage* getTextImage() const;
    // Nothing without a text image.
    virtual void setText(const std::wstring& text);
    virtual void setText(const std::string& text);
    // The text image's text, or null without one.
    const std::string* getText() const;
    void setResizeble(bool resizable);
    // These answer 0 without a text image.
    int getDeltaH(bool scaled) const;
    int getTextHeight(bool scaled) const;
    int getTextWidth(bool scaled) const;

protected:
    engine2d::Retained<ILabelImage> m_textImage;
};

// A static image with a text image, as rich text places them; no resize event.
class TextLabel : public StaticImage
{
public:
    // Autoreleased.
    static TextLabel* create();

    void refreshContent() override;
    void drawSelf(IRenderBatch* batch) override;

    void setTextImage(ITextImage* image);
    ITextImage* getTextImage() const;

private:
    engine2d::Retained<ITextImage> m_textImage;
};

} // namespace gui
