#pragma once

#include "core/label_nodes/SGTextFieldTTF.h"
#include "extension/ui/base/Widget.h"

#include <string>

namespace engine2d::ui
{

enum TextFiledEventType
{
    TEXTFIELD_EVENT_ATTACH_WITH_IME = 0,
    TEXTFIELD_EVENT_DETACH_WITH_IME = 1,
    TEXTFIELD_EVENT_INSERT_TEXT = 2,
    TEXTFIELD_EVENT_DELETE_BACKWARD = 3,
};

// The keyboard text field a TextField draws with: it limits the text to a number of UTF-8
// characters, can show a mask character per character, and is its own delegate, turning
// each keyboard notification into a flag the widget reads on its next frame.
class UISGTextField : public SGTextFieldTTF, public SGTextFieldDelegate
{
public:
    // Autoreleased; null when the label cannot be initialised.
    static UISGTextField* create(const char* placeholder, const char* fontName, float fontSize);

    // Installs itself as its delegate and enters as a node.
    void onEnter() override;
    void insertText(const char* text, int length) override;
    void deleteBackward() override;

    bool onTextFieldAttachWithIME(SGTextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(SGTextFieldTTF* sender) override;
    bool onTextFieldInsertText(SGTextFieldTTF* sender, const char* text, int length) override;
    bool onTextFieldDeleteBackward(SGTextFieldTTF* sender, const char* deletedText,
                                   int length) override;
    bool onTextFieldDraw(SGTextFieldTTF* sender) override;

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const;
    void setMaxLength(int length);
    int getMaxLength() const;
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const;
    // One printable ASCII character other than space; anything else is refused.
    void setPasswordStyleText(const char* text);
    const char* getPasswordStyleText() const;
    // Shows the mask once per character of the text (at most the maximum length).
    void showPasswordMask(const char* text);

    bool getAttachWithIME() const;
    void setAttachWithIME(bool flag);
    bool getDetachWithIME() const;
    void setDetachWithIME(bool flag);
    bool getInsertText() const;
    void setInsertText(bool flag);
    bool getDeleteBackward() const;
    void setDeleteBackward(bool flag);

private:
    bool m_isMaxLengthEnabled = false;
    int m_maxLength = 0;
    bool m_isPasswordEnabled = false;
    std::string m_passwordStyleText = "*";
    bool m_didAttach = false;
    bool m_didDetach = false;
    bool m_didInsert = false;
    bool m_didDelete = false;
};

// The editable text widget: a touch on it opens the keyboard; typed text shows in it, with an
// optional length limit and password mask; keyboard events reach the listener one frame late.
class TextField : public Widget
{
public:
    static TextField* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    void setText(const char* text);
    const char* getStringValue();
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const;
    void setFontSize(int size);
    int getFontSize() const;
    void setFontName(const char* name);
    const char* getFontName() const;
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const;
    void setMaxLength(int length);
    int getMaxLength() const;
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const;
    // Reported as given, also when the renderer refused it as a mask.
    void setPasswordStyleText(const char* text);
    const char* getPasswordStyleText() const;
    void setTouchSize(const SGSize& size);
    const SGSize& getTouchSize() const;
    void setTouchAreaEnabled(bool enabled);
    void setTextAreaSize(const SGSize& size);
    void setTextHorizontalAlignment(SGTextAlignment alignment);
    void setTextVerticalAlignment(SGVerticalTextAlignment alignment);
    void attachWithIME();
    void didNotSelectSelf() override;
    // Events TextFiledEventType; the target is not retained.
    void addEventListenerTextField(SGObject* target, SEL_WidgetEvent selector);

    bool getAttachWithIME() const;
    void setAttachWithIME(bool flag);
    bool getDetachWithIME() const;
    void setDetachWithIME(bool flag);
    bool getInsertText() const;
    void setInsertText(bool flag);
    bool getDeleteBackward() const;
    void setDeleteBackward(bool flag);

    bool hitTest(const SGPoint& worldPoint) override;
    bool onTouchBegan(SGTouch* touch, SGEvent* event) override;
    void setAnchorPoint(const SGPoint& anchorPoint) override;
    const SGSize& getContentSize() const override;
    SGNode* getVirtualRenderer() override;
    const char* getDescription() const override;
    UISGTextField* getTextFieldRenderer() const;

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void updateRendererColor() override;
    void updateRendererOpacity() override;
    void updateRendererRGBA() override;
    Widget* newInstanceForClone() override;
    void copyTypeProperties(Widget* model) override;

private:
    void fitTextField();

    UISGTextField* m_textFieldRenderer = nullptr;
    SGSize m_touchSize;
    bool m_isTouchAreaEnabled = false;
    EventListener m_listener;
    std::string m_passwordStyleText;
};

} // namespace engine2d::ui
