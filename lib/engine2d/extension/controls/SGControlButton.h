#pragma once

#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "extension/controls/SGControl.h"
#include "extension/scale9/SGScale9Sprite.h"

namespace engine2d
{
class SGSpriteFrame;
} // namespace engine2d

namespace engine2d::extension
{

// Tag of the zoom action a button runs while pressed.
constexpr unsigned int kZoomActionTag = 0xCCCB0001;

// A push button: per control state a title, title colour, title label and nine-slice
// background, each falling back to the normal state's. Every change re-lays the button out so
// the background wraps the title with margins (or takes the preferred size) and the content
// size covers both. While pressed it is highlighted and, by default, zooms to 110 %.
class SGControlButton : public SGControl
{
public:
    SGControlButton();
    ~SGControlButton() override;

    // Each is autoreleased; null, after deleting the button, when its initialiser fails.
    static SGControlButton* create();
    static SGControlButton* create(const char* title, const char* fontName, float fontSize);
    static SGControlButton* create(SGNode* label, SGScale9Sprite* backgroundSprite);
    static SGControlButton* create(SGScale9Sprite* backgroundSprite);

    bool init() override;
    // False when label lacks the label protocol or either argument is null.
    virtual bool initWithLabelAndBackgroundSprite(SGNode* label, SGScale9Sprite* backgroundSprite);
    virtual bool initWithTitleAndFontNameAndFontSize(const char* title, const char* fontName,
                                                     float fontSize);
    virtual bool initWithBackgroundSprite(SGScale9Sprite* backgroundSprite);

    virtual SGString* getCurrentTitle() const;
    virtual const sgColor3B& getCurrentTitleColor() const;
    bool doesAdjustBackgroundImage() const;
    void setAdjustBackgroundImage(bool adjust);
    virtual SGNode* getTitleLabel() const;
    virtual void setTitleLabel(SGNode* label);
    virtual SGScale9Sprite* getBackgroundSprite() const;
    virtual void setBackgroundSprite(SGScale9Sprite* sprite);
    virtual SGSize getPreferredSize() const;
    // Non-zero: every background takes this size; (0, 0): the background wraps the title.
    virtual void setPreferredSize(const SGSize& size);
    virtual bool getZoomOnTouchDown() const;
    virtual void setZoomOnTouchDown(bool zoom);
    virtual SGPoint getLabelAnchorPoint() const;
    virtual void setLabelAnchorPoint(const SGPoint& point);
    bool isPushed() const;
    virtual int getVerticalMargin() const;
    virtual int getHorizontalOrigin() const;
    virtual void setMargins(int horizontal, int vertical);

    virtual SGDictionary* getTitleTable() const;
    virtual void setTitleTable(SGDictionary* table);
    virtual SGDictionary* getTitleColorTable() const;
    virtual void setTitleColorTable(SGDictionary* table);
    virtual SGDictionary* getTitleLabelTable() const;
    virtual void setTitleLabelTable(SGDictionary* table);
    virtual SGDictionary* getBackgroundSpriteTable() const;
    virtual void setBackgroundSpriteTable(SGDictionary* table);

    // Per-state entries; a state with none falls back to the normal state's.
    virtual SGString* getTitleForState(int state);
    virtual void setTitleForState(SGString* title, int state);
    virtual sgColor3B getTitleColorForState(int state);
    virtual void setTitleColorForState(sgColor3B color, int state);
    virtual SGNode* getTitleLabelForState(int state);
    virtual void setTitleLabelForState(SGNode* label, int state);
    virtual void setTitleTTFForState(const char* fontName, int state);
    // "" unless the state's label is a TTF label.
    virtual const char* getTitleTTFForState(int state);
    virtual void setTitleTTFSizeForState(float size, int state);
    virtual float getTitleTTFSizeForState(int state);
    virtual void setTitleBMFontForState(const char* fntFile, int state);
    // "" unless the state's label is a bitmap-font label.
    virtual const char* getTitleBMFontForState(int state);
    virtual SGScale9Sprite* getBackgroundSpriteForState(int state);
    virtual void setBackgroundSpriteForState(SGScale9Sprite* sprite, int state);
    virtual void setBackgroundSpriteFrameForState(SGSpriteFrame* frame, int state);

    void setColor(const sgColor3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void layoutContents() override;

    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    void sgTouchMoved(SGTouch* touch, SGEvent* event) override;
    void sgTouchEnded(SGTouch* touch, SGEvent* event) override;
    // Restores the normal look and sends SGControlEventTouchCancel.
    void sgTouchCancelled(SGTouch* touch, SGEvent* event) override;

private:
    // The title to build a new label with: the state's, or an empty string.
    const char* titleTextForState(int state);

    Retained<SGString> m_currentTitle;
    sgColor3B m_currentTitleColor{255, 255, 255};
    bool m_doesAdjustBackgroundImage = false;
    Retained<SGNode> m_titleLabel;
    Retained<SGScale9Sprite> m_backgroundSprite;
    SGSize m_preferredSize;
    bool m_zoomOnTouchDown = false;
    SGPoint m_labelAnchorPoint;
    bool m_isPushed = false;
    bool m_isLayoutReady = false;
    Retained<SGDictionary> m_titleTable;
    Retained<SGDictionary> m_titleColorTable;
    Retained<SGDictionary> m_titleLabelTable;
    Retained<SGDictionary> m_backgroundSpriteTable;
    int m_marginV = 2;
    int m_marginH = 8;
};

} // namespace engine2d::extension
