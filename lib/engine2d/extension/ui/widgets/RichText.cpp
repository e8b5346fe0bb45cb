/*
 * Lays out a list of text, image and custom node elements, on one line or wrapped to the widget's
 * custom width. Changes to the list just mark the layout dirty; the next visit of an enabled
 * widget rebuilds it in formatText before drawing. That pass turns elements into nodes, collects
 * them in m_lines while m_leftSpaceWidth tracks the room left on the current line, and lets
 * arrangeLines position them and hand them to the container. m_lines is working storage for a
 * single pass and is empty between passes.
 */
#include "extension/ui/widgets/RichText.h"

#include "core/base/SGArray.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/support/utf8_text.h"

#include <algorithm>

namespace engine2d::ui
{

// ----- Elements

bool RichElement::init(int tag, const sgColor3B& color, uint8_t opacity)
{
    m_tag = tag;
    m_color = color;
    m_opacity = opacity;
    return true;
}

// formatText chooses its cast by this value, so an image or custom type must be reported by
// elements of the matching class alone.
RichElementType RichElement::getType() const
{
    return m_type;
}

int RichElement::getTag() const
{
    return m_tag;
}

const sgColor3B& RichElement::getColor() const
{
    return m_color;
}

uint8_t RichElement::getOpacity() const
{
    return m_opacity;
}

RichElementText* RichElementText::create(int tag, const sgColor3B& color, uint8_t opacity,
                                         const char* text, const char* fontName, float fontSize)
{
    auto* element = new RichElementText();
    // The result needs no check, as this init always returns true. Null strings become empty ones.
    element->init(tag, color, opacity, text, fontName, fontSize);
    element->autorelease();
    return element;
}

bool RichElementText::init(int tag, const sgColor3B& color, uint8_t opacity, const char* text,
                           const char* fontName, float fontSize)
{
    RichElement::init(tag, color, opacity);
    m_text = text != nullptr ? text : "";
    m_fontName = fontName != nullptr ? fontName : "";
    m_fontSize = fontSize;
    return true;
}

const std::string& RichElementText::getText() const
{
    return m_text;
}

const std::string& RichElementText::getFontName() const
{
    return m_fontName;
}

float RichElementText::getFontSize() const
{
    return m_fontSize;
}

RichElementImage* RichElementImage::create(int tag, const sgColor3B& color, uint8_t opacity,
                                           const char* filePath)
{
    auto* element = new RichElementImage();
    element->init(tag, color, opacity, filePath);
    element->autorelease();
    return element;
}

bool RichElementImage::init(int tag, const sgColor3B& color, uint8_t opacity, const char* filePath)
{
    RichElement::init(tag, color, opacity);
    m_filePath = filePath != nullptr ? filePath : "";
    return true;
}

const std::string& RichElementImage::getFilePath() const
{
    return m_filePath;
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const sgColor3B& color,
                                                     uint8_t opacity, SGNode* node)
{
    auto* element = new RichElementCustomNode();
    element->init(tag, color, opacity, node);
    element->autorelease();
    return element;
}

bool RichElementCustomNode::init(int tag, const sgColor3B& color, uint8_t opacity, SGNode* node)
{
    RichElement::init(tag, color, opacity);
    // The element keeps the node itself, not a copy, so every new layout shows the same node
    // again.
    m_customNode.reset(node);
    return true;
}

SGNode* RichElementCustomNode::getCustomNode() const
{
    return m_customNode.get();
}

// ----- Rich text

RichText::RichText() = default;

RichText::~RichText() = default;

RichText* RichText::create()
{
    return createInitialised<RichText>([](RichText* widget) { return widget->init(); });
}

bool RichText::init()
{
    if (!Widget::init())
    {
        return false;
    }
    // The element list exists from here on; adding or removing elements needs an initialised
    // widget.
    m_elements.reset(SGArray::create());
    return true;
}

void RichText::createRenderers()
{
    // A container of its own lets formatText clear the whole layout without touching other
    // children of the widget.
    m_renderersContainer = SGNode::create();
    m_renderersContainer->setAnchorPoint(SGPoint(0.5f, 0.5f));
    SGNode::addChild(m_renderersContainer, 0, kRendererTag);
}

SGNode* RichText::getRenderersContainer() const
{
    return m_renderersContainer;
}

void RichText::pushBackElement(RichElement* element)
{
    if (element == nullptr)
    {
        return;
    }
    m_elements->addObject(element);
    m_isFormatDirty = true;
}

void RichText::insertElement(RichElement* element, int index)
{
    // An index equal to the count is allowed and appends. With three elements, 0 to 3 are valid
    // here, but 0 to 2 in removeElement.
    if (element == nullptr || index < 0 || index > static_cast<int>(m_elements->count()))
    {
        return;
    }
    m_elements->insertObject(element, static_cast<unsigned int>(index));
    m_isFormatDirty = true;
}

void RichText::removeElement(int index)
{
    if (index < 0 || index >= static_cast<int>(m_elements->count()))
    {
        return;
    }
    m_elements->removeObjectAtIndex(static_cast<unsigned int>(index));
    m_isFormatDirty = true;
}

void RichText::removeElement(RichElement* element)
{
    if (element == nullptr || !m_elements->containsObject(element))
    {
        return;
    }
    m_elements->removeObject(element);
    m_isFormatDirty = true;
}

void RichText::setVerticalSpace(float space)
{
    m_verticalSpace = space;
}

void RichText::visit()
{
    if (!isEnabled())
    {
        return;
    }
    // Formatting waits until the widget is visited, so several changes between two frames cost one
    // layout. Until then the container still shows and measures the previous one.
    formatText();
    Widget::visit();
}

void RichText::ignoreContentAdaptWithSize(bool ignore)
{
    if (ignore == isIgnoreContentAdaptWithSize())
    {
        return;
    }
    // The setting chooses between one line and wrapping, so a change needs a new layout even
    // though the elements are the same.
    m_isFormatDirty = true;
    Widget::ignoreContentAdaptWithSize(ignore);
}

void RichText::setAnchorPoint(const SGPoint& anchorPoint)
{
    Widget::setAnchorPoint(anchorPoint);
    if (m_renderersContainer != nullptr)
    {
        m_renderersContainer->setAnchorPoint(anchorPoint);
    }
}

// Before init, which a widget made by the default constructor has not run, the engine may
// still place, size and draw it as a plain widget: it has no renderers' container yet.
const SGSize& RichText::getContentSize() const
{
    if (m_renderersContainer == nullptr)
    {
        return Widget::getContentSize();
    }
    return m_renderersContainer->getContentSize();
}

const char* RichText::getDescription() const
{
    return "RichText";
}

void RichText::startNewLine()
{
    // Every line starts with the full custom width; placeText and placeNode subtract what they put
    // on it.
    m_leftSpaceWidth = getCustomSize().width;
    m_lines.emplace_back();
}

void RichText::appendToLine(SGNode* node)
{
    if (!m_lines.empty() && node != nullptr)
    {
        m_lines.back().emplace_back(node);
    }
}

void RichText::formatText()
{
    // The container and the element list are there only after init.
    if (!m_isFormatDirty || !isInitialised())
    {
        return;
    }
    // This also takes custom nodes off the container, so that arrangeLines can add the same nodes
    // again.
    m_renderersContainer->removeAllChildrenWithCleanup(true);
    m_lines.clear();
    // Both placing functions and the single-line branch of arrangeLines expect at least one line,
    // even when there are no elements.
    startNewLine();
    const bool isSingleLine = isIgnoreContentAdaptWithSize();
    for (SGObject* object : *m_elements)
    {
        auto* element = static_cast<RichElement*>(object);
        SGNode* node = nullptr;
        switch (element->getType())
        {
        case RICH_TEXT:
        {
            // A bare element a script made with new is of the text type but holds no text:
            // it shows nothing.
            auto* text = dynamic_cast<RichElementText*>(element);
            if (text == nullptr)
            {
                continue;
            }
            if (!isSingleLine)
            {
                placeText(text->getText(), text->getFontName(), text->getFontSize(),
                          text->getColor(), text->getOpacity());
                // placeText has already put its labels on their lines, so the shared placement
                // after the switch is skipped.
                continue;
            }
            node = SGLabelTTF::create(text->getText().c_str(), text->getFontName().c_str(),
                                      text->getFontSize());
            break;
        }
        case RICH_IMAGE:
        {
            const std::string& path = static_cast<RichElementImage*>(element)->getFilePath();
            node = SGSprite::create(path.c_str());
            if (node == nullptr)
            {
                // An image that cannot be loaded leaves no gap.
                SGLogError("RichText: image \"%s\" could not be loaded; element %d skipped",
                            path.c_str(), element->getTag());
                continue;
            }
            break;
        }
        case RICH_CUSTOM:
            node = static_cast<RichElementCustomNode*>(element)->getCustomNode();
            break;
        }
        // A custom element may have been created with a null node; it takes up no room.
        if (node == nullptr)
        {
            continue;
        }
        if (isSingleLine)
        {
            node->setColor(element->getColor());
            node->setOpacity(element->getOpacity());
            appendToLine(node);
        }
        else
        {
            // Images and nodes keep their own colour and opacity when wrapped.
            placeNode(node);
        }
    }
    arrangeLines();
    m_isFormatDirty = false;
}

// Splits the text over as many lines as it needs. Each pass measures the whole rest, and if that
// does not fit, estimates how many characters do, places them as a label of their own and goes on
// with the remainder on a new line.
void RichText::placeText(const std::string& text, const std::string& fontName, float fontSize,
                         const sgColor3B& color, uint8_t opacity)
{
    // A loop, not a recursion: each pass places a head and continues with the rest.
    std::string rest = text;
    while (!rest.empty())
    {
        SGLabelTTF* label = SGLabelTTF::create(rest.c_str(), fontName.c_str(), fontSize);
        if (label == nullptr)
        {
            return;
        }
        const float width = label->getContentSize().width;
        m_leftSpaceWidth -= width;
        // Text without any width cannot be split by proportion, so it is placed as it is; this
        // also keeps the division below from dividing by zero.
        if (m_leftSpaceWidth >= 0 || width <= 0)
        {
            label->setColor(color);
            label->setOpacity(opacity);
            appendToLine(label);
            return;
        }
        // The share of the label that sticks out, as m_leftSpaceWidth is negative here. With 75
        // left, a label 100 wide and 20 characters, the space becomes -25, the overflow 0.25 and
        // the head 15 characters. The estimate treats all characters as equally wide.
        const float overflow = -m_leftSpaceWidth / width;
        const int count = utf8CharCount(rest);
        int headCount = static_cast<int>(static_cast<float>(count) * (1 - overflow));
        // On an empty line at least one character goes, so the wrapping always ends.
        if (headCount <= 0 && m_lines.back().empty())
        {
            headCount = 1;
        }
        // The split is counted in characters but made in bytes, so that a multi-byte character is
        // not cut in two.
        const size_t headBytes = utf8PrefixBytes(rest, headCount);
        // With a head count of 0 on a line that already holds something, no label is added and the
        // whole rest moves to the next line, where at least one character is placed.
        if (headCount > 0)
        {
            SGLabelTTF* head =
                SGLabelTTF::create(rest.substr(0, headBytes).c_str(), fontName.c_str(), fontSize);
            head->setColor(color);
            head->setOpacity(opacity);
            appendToLine(head);
        }
        rest.erase(0, headBytes);
        startNewLine();
    }
}

// A node cannot be split, so one that does not fit moves to a new line whole. With 30 left, a node
// 50 wide brings the space to -20 and starts a new line.
void RichText::placeNode(SGNode* node)
{
    const float width = node->getContentSize().width;
    m_leftSpaceWidth -= width;
    if (m_leftSpaceWidth < 0)
    {
        startNewLine();
        appendToLine(node);
        // startNewLine has reset the space, so the width is taken off again. A node wider than a
        // whole line leaves it negative, and the next node with a width then wraps as well.
        m_leftSpaceWidth -= width;
        return;
    }
    appendToLine(node);
}

void RichText::arrangeLines()
{
    if (isIgnoreContentAdaptWithSize())
    {
        float x = 0;
        float height = 0;
        int index = 0;
        // Nothing wraps in this mode, so the first line holds all the nodes.
        for (const Retained<SGNode>& node : m_lines.front())
        {
            // With the anchor at the lower left corner, x is simply the sum of the widths before
            // this node.
            node->setAnchorPoint(SGPoint(0, 0));
            node->setPosition(SGPoint(x, 0));
            m_renderersContainer->addChild(node.get(), 1, index++);
            x += node->getContentSize().width;
            height = std::max(height, node->getContentSize().height);
        }
        m_renderersContainer->setContentSize(SGSize(x, height));
    }
    else
    {
        float y = getCustomSize().height;
        for (size_t i = 0; i < m_lines.size(); ++i)
        {
            float lineHeight = 0;
            for (const Retained<SGNode>& node : m_lines[i])
            {
                // The tallest node sets the line's height, and the others share its bottom edge.
                lineHeight = std::max(lineHeight, node->getContentSize().height);
            }
            y -= lineHeight + m_verticalSpace;
            float x = 0;
            for (size_t j = 0; j < m_lines[i].size(); ++j)
            {
                SGNode* node = m_lines[i][j].get();
                node->setAnchorPoint(SGPoint(0, 0));
                node->setPosition(SGPoint(x, y));
                // The tag combines line and place: the third node of the second line gets 12. Tags
                // are distinct only while no line holds more than ten nodes.
                m_renderersContainer->addChild(node, 1, static_cast<int>(10 * i + j));
                x += node->getContentSize().width;
            }
        }
        m_renderersContainer->setContentSize(getSize());
    }
    // The nodes now belong to the container, so the working lists can let go of them.
    m_lines.clear();
    // On one line the widget takes the measured size of its content; when wrapping it keeps the
    // custom size, however far the lines reach down.
    setSizeValue(isIgnoreContentAdaptWithSize() ? m_renderersContainer->getContentSize()
                                                : getCustomSize());
}

} // namespace engine2d::ui
