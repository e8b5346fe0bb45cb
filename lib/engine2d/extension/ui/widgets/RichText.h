#pragma once

#include "core/base/Retained.h"
#include "extension/ui/base/Widget.h"

#include <string>
#include <vector>

namespace engine2d::ui
{

enum RichElementType
{
    RICH_TEXT = 0,
    RICH_IMAGE = 1,
    RICH_CUSTOM = 2,
};

// One piece of a rich text: a run of text, an image or a node, with a tag for the caller
// and the colour and opacity it is shown with.
class RichElement : public SGObject
{
public:
    virtual bool init(int tag, const sgColor3B& color, uint8_t opacity);
    RichElementType getType() const;
    int getTag() const;
    const sgColor3B& getColor() const;
    uint8_t getOpacity() const;

    // Public for scripts, which construct elements themselves; create() autoreleases. A bare
    // element is of the text type until a subclass says otherwise.
    explicit RichElement(RichElementType type = RICH_TEXT) : m_type(type)
    {
    }

private:
    RichElementType m_type;
    int m_tag = 0;
    sgColor3B m_color = {255, 255, 255};
    uint8_t m_opacity = 255;
};

class RichElementText : public RichElement
{
public:
    // Autoreleased.
    static RichElementText* create(int tag, const sgColor3B& color, uint8_t opacity,
                                   const char* text, const char* fontName, float fontSize);
    virtual bool init(int tag, const sgColor3B& color, uint8_t opacity, const char* text,
                      const char* fontName, float fontSize);
    const std::string& getText() const;
    const std::string& getFontName() const;
    float getFontSize() const;

    RichElementText() : RichElement(RICH_TEXT)
    {
    }

private:
    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 0.0f;
};

class RichElementImage : public RichElement
{
public:
    static RichElementImage* create(int tag, const sgColor3B& color, uint8_t opacity,
                                    const char* filePath);
    virtual bool init(int tag, const sgColor3B& color, uint8_t opacity, const char* filePath);
    const std::string& getFilePath() const;

    RichElementImage() : RichElement(RICH_IMAGE)
    {
    }

private:
    std::string m_filePath;
};

class RichElementCustomNode : public RichElement
{
public:
    // Retains the node.
    static RichElementCustomNode* create(int tag, const sgColor3B& color, uint8_t opacity,
                                         SGNode* node);
    virtual bool init(int tag, const sgColor3B& color, uint8_t opacity, SGNode* node);
    SGNode* getCustomNode() const;

    RichElementCustomNode() : RichElement(RICH_CUSTOM)
    {
    }

private:
    Retained<SGNode> m_customNode;
};

// Rich elements shown one after another: on one line that grows to fit them (while the
// widget ignores its size) or wrapped into lines of the widget's width, stacked down from
// the top of its area. Text runs too wide for the space left are cut in proportion and
// continue on the next line. The nodes are rebuilt before the next draw after a change.
class RichText : public Widget
{
public:
    RichText();
    ~RichText() override;

    static RichText* create();
    bool init() override;
    // Whether init has made the element list and the renderers' container; a widget made by
    // the default constructor has neither.
    bool isInitialised() const
    {
        return m_elements.get() != nullptr;
    }

    void pushBackElement(RichElement* element);
    // Nothing for a null element or an index outside 0 … element count.
    void insertElement(RichElement* element, int index);
    // Nothing for an index out of range.
    void removeElement(int index);
    void removeElement(RichElement* element);
    // Takes effect at the next rebuild.
    void setVerticalSpace(float space);
    // Rebuilds the nodes when the content changed.
    void formatText();

    void visit() override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    void setAnchorPoint(const SGPoint& anchorPoint) override;
    const SGSize& getContentSize() const override;
    const char* getDescription() const override;
    // The parent of the built nodes.
    SGNode* getRenderersContainer() const;

protected:
    void createRenderers() override;

private:
    void startNewLine();
    void appendToLine(SGNode* node);
    void placeText(const std::string& text, const std::string& fontName, float fontSize,
                   const sgColor3B& color, uint8_t opacity);
    void placeNode(SGNode* node);
    void arrangeLines();

    bool m_isFormatDirty = true;
    Retained<SGArray> m_elements;
    std::vector<std::vector<Retained<SGNode>>> m_lines;
    float m_leftSpaceWidth = 0.0f;
    float m_verticalSpace = 0.0f;
    SGNode* m_renderersContainer = nullptr;
};

} // namespace engine2d::ui
