/*
 * Poses a node's colour and opacity and fades them toward the next key frame. onEnter has to run
 * before apply in each segment: it writes the frame's own values and stores the signed channel
 * differences that apply scales by percent. A colour changed on the next frame after that has no
 * effect on the fade until this frame is entered again.
 */
#include "extension/timeline/frames/ColorFrame.h"

#include "core/node/SGNode.h"

namespace studio::timeline
{

namespace
{

// Within percent 0 to 1 the sum stays between the two channel values, so it fits a byte: 200
// toward 100 (between -100) at 0.25 gives 175, and 0 toward 255 at 0.5 gives 127.5, cut to 127.
uint8_t interpolate(uint8_t value, int between, float percent)
{
    return static_cast<uint8_t>(static_cast<int>(static_cast<float>(value) +
                                                 static_cast<float>(between) * percent));
}

} // namespace

ColorFrame* ColorFrame::create()
{
    auto* frame = new ColorFrame();
    frame->autorelease();
    return frame;
}

void ColorFrame::onEnter(Frame* next)
{
    if (m_node == nullptr)
    {
        return;
    }
    m_node->setOpacity(m_alpha);
    m_node->setColor(m_color);
    // Cleared before the test, or a re-entry whose next frame is null or of another kind would
    // fade by the differences of an earlier segment.
    m_betweenAlpha = m_betweenRed = m_betweenGreen = m_betweenBlue = 0;
    const auto* target = dynamic_cast<const ColorFrame*>(next);
    if (isTween() && target != nullptr)
    {
        m_betweenAlpha = int{target->m_alpha} - int{m_alpha};
        m_betweenRed = int{target->m_color.r} - int{m_color.r};
        m_betweenGreen = int{target->m_color.g} - int{m_color.g};
        m_betweenBlue = int{target->m_color.b} - int{m_color.b};
    }
    m_node->setCascadeColorEnabled(true);
    m_node->setCascadeOpacityEnabled(true);
}

void ColorFrame::apply(float percent)
{
    const bool changes =
        m_betweenAlpha != 0 || m_betweenRed != 0 || m_betweenGreen != 0 || m_betweenBlue != 0;
    if (m_node == nullptr || !isTween() || !changes)
    {
        return;
    }
    m_node->setOpacity(interpolate(m_alpha, m_betweenAlpha, percent));
    m_node->setColor(engine2d::sgColor3B{interpolate(m_color.r, m_betweenRed, percent),
                                         interpolate(m_color.g, m_betweenGreen, percent),
                                         interpolate(m_color.b, m_betweenBlue, percent)});
}

Frame* ColorFrame::clone()
{
    ColorFrame* frame = create();
    frame->cloneProperty(this);
    frame->m_alpha = m_alpha;
    frame->m_color = m_color;
    return frame;
}

void ColorFrame::setAlpha(uint8_t alpha)
{
    m_alpha = alpha;
}

uint8_t ColorFrame::getAlpha() const
{
    return m_alpha;
}

void ColorFrame::setColor(const engine2d::sgColor3B& color)
{
    m_color = color;
}

const engine2d::sgColor3B& ColorFrame::getColor() const
{
    return m_color;
}

} // namespace studio::timeline
