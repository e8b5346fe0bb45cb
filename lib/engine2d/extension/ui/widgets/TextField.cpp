/*
 * Lets the user type text through the input method and reports what happened as widget events.
 * UISGTextField is the label that takes the input; it acts as its own delegate and only notes each
 * attach, detach, insert and delete in a flag. TextField wraps one such label, looks at the flags
 * in every update, clears them and sends the matching events, so nothing is reported until onEnter
 * has scheduled the updates. Text set by the program goes through setText, which applies the
 * length limit and the password mask. In password mode the label shows the mask while getString
 * still gives the typed text.
 */
#include "extension/ui/widgets/TextField.h"

#include "core/layers/create_initialised.h"
#include "core/support/lua_numbers.h"
#include "core/support/utf8_text.h"

#include <cstring>

namespace engine2d::ui
{

// ----- Renderer

UISGTextField* UISGTextField::create(const char* placeholder, const char* fontName, float fontSize)
{
    // The new object is owned here until autorelease, so a failed init has to release it. A caller
    // that keeps the result must retain it or add it to a parent.
    auto* field = new UISGTextField();
    if (!field->initWithString("", fontName, fontSize))
    {
        field->release();
        return nullptr;
    }
    field->autorelease();
    if (placeholder != nullptr)
    {
        field->setPlaceHolder(placeholder);
    }
    return field;
}

void UISGTextField::onEnter()
{
    SGTextFieldTTF::onEnter();
    // The field becomes its own delegate on entering the scene, which is what brings the callbacks
    // below to it.
    setDelegate(this);
}

// Only sets a flag for TextField::update to find; returning false lets the attach go ahead.
bool UISGTextField::onTextFieldAttachWithIME(SGTextFieldTTF*)
{
    m_didAttach = true;
    return false;
}

bool UISGTextField::onTextFieldDetachWithIME(SGTextFieldTTF*)
{
    m_didDetach = true;
    return false;
}

bool UISGTextField::onTextFieldInsertText(SGTextFieldTTF*, const char* text, int length)
{
    // A lone line break is let through without setting the flag, so it causes no insert event.
    if (length == 1 && std::strcmp(text, "\n") == 0)
    {
        return false;
    }
    m_didInsert = true;
    // True refuses the text, which happens once the field holds m_maxLength characters.
    return m_isMaxLengthEnabled && getCharCount() >= m_maxLength;
}

bool UISGTextField::onTextFieldDeleteBackward(SGTextFieldTTF*, const char*, int)
{
    m_didDelete = true;
    return false;
}

bool UISGTextField::onTextFieldDraw(SGTextFieldTTF*)
{
    return false;
}

// Cuts the text to the room left, hands it to the base class and then covers the result with the
// mask. The length is in bytes, while the limit counts characters.
void UISGTextField::insertText(const char* text, int length)
{
    if (text == nullptr || length <= 0)
    {
        return;
    }
    std::string inserted(text, static_cast<size_t>(length));
    // A lone line break is not held to the limit, so it reaches the base class even when the field
    // is full.
    if (inserted != "\n" && m_isMaxLengthEnabled)
    {
        const int current = utf8CharCount(getString());
        if (current >= m_maxLength)
        {
            if (m_isPasswordEnabled)
            {
                showPasswordMask(getString());
            }
            return;
        }
        if (current + utf8CharCount(inserted) > m_maxLength)
        {
            // With a limit of 5 and 3 characters present, "abcd" is cut to "ab". Cutting at the
            // byte length of whole characters keeps a multi-byte character from being split.
            inserted.resize(utf8PrefixBytes(inserted, m_maxLength - current));
        }
    }
    SGTextFieldTTF::insertText(inserted.c_str(), static_cast<int>(inserted.size()));
    // The mask goes on after the base class has taken the text in. An empty field gets none, so an
    // empty mask does not replace the placeholder.
    if (m_isPasswordEnabled && getCharCount() > 0)
    {
        showPasswordMask(getString());
    }
}

void UISGTextField::deleteBackward()
{
    SGTextFieldTTF::deleteBackward();
    // The mask has to lose a character too. When nothing is left it is not drawn, which leaves the
    // label as the base class set it.
    if (getCharCount() > 0 && m_isPasswordEnabled)
    {
        showPasswordMask(getString());
    }
}

// Draws one mask character for each typed character, not for each byte, so three typed characters
// show as "***" when the mask is "*". The count stops at the limit if there is one.
void UISGTextField::showPasswordMask(const char* text)
{
    int count = utf8CharCount(text != nullptr ? text : "");
    if (m_isMaxLengthEnabled && count > m_maxLength)
    {
        count = m_maxLength;
    }
    std::string mask;
    for (int i = 0; i < count; ++i)
    {
        mask += m_passwordStyleText;
    }
    // The label shows the mask; the input text keeps what was typed.
    SGLabelTTF::setString(mask.c_str());
}

void UISGTextField::setMaxLengthEnabled(bool enabled)
{
    m_isMaxLengthEnabled = enabled;
}

bool UISGTextField::isMaxLengthEnabled() const
{
    return m_isMaxLengthEnabled;
}

// Applies to later inserts only; TextField::setMaxLength also trims the text already there.
void UISGTextField::setMaxLength(int length)
{
    m_maxLength = length;
}

int UISGTextField::getMaxLength() const
{
    return m_maxLength;
}

// Switches the mode without redrawing the label; TextField::setPasswordEnabled sets the text again
// for that.
void UISGTextField::setPasswordEnabled(bool enabled)
{
    m_isPasswordEnabled = enabled;
}

bool UISGTextField::isPasswordEnabled() const
{
    return m_isPasswordEnabled;
}

// Accepts exactly one printable ASCII character other than a space. Null, an empty string, a
// longer string or a code outside 33 to 126 leaves the current mask character in place.
void UISGTextField::setPasswordStyleText(const char* text)
{
    if (text == nullptr || std::strlen(text) > 1)
    {
        return;
    }
    // Unsigned, so a byte above 127 compares as a large code and not as a negative one.
    const auto code = static_cast<unsigned char>(text[0]);
    if (code < 33 || code > 126)
    {
        return;
    }
    m_passwordStyleText = text;
}

const char* UISGTextField::getPasswordStyleText() const
{
    return m_passwordStyleText.c_str();
}

// Each event flag can be read and written from outside, because TextField::update both checks and
// clears it.
bool UISGTextField::getAttachWithIME() const
{
    return m_didAttach;
}

void UISGTextField::setAttachWithIME(bool flag)
{
    m_didAttach = flag;
}

bool UISGTextField::getDetachWithIME() const
{
    return m_didDetach;
}

void UISGTextField::setDetachWithIME(bool flag)
{
    m_didDetach = flag;
}

bool UISGTextField::getInsertText() const
{
    return m_didInsert;
}

void UISGTextField::setInsertText(bool flag)
{
    m_didInsert = flag;
}

bool UISGTextField::getDeleteBackward() const
{
    return m_didDelete;
}

void UISGTextField::setDeleteBackward(bool flag)
{
    m_didDelete = flag;
}

// ----- Widget

TextField* TextField::create()
{
    return createInitialised<TextField>([](TextField* widget) { return widget->init(); });
}

bool TextField::init()
{
    if (!Widget::init())
    {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void TextField::createRenderers()
{
    // The widget's setters and getters use this renderer without a check, so it has to be made
    // before they are called.
    m_textFieldRenderer = UISGTextField::create("input words here", "Thonburi", 20);
    SGNode::addChild(m_textFieldRenderer, -1, kRendererTag);
}

void TextField::onEnter()
{
    Widget::onEnter();
    // Without this, update would not run and the flags would never turn into events.
    scheduleUpdate();
}

UISGTextField* TextField::getTextFieldRenderer() const
{
    return m_textFieldRenderer;
}

// Replaces the whole text; null changes nothing. The text is first cut to the limit, if one is
// enabled: with a limit of 3, "hello" becomes "hel".
void TextField::setText(const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    std::string value = text;
    if (m_textFieldRenderer->isMaxLengthEnabled())
    {
        value.resize(utf8PrefixBytes(value, m_textFieldRenderer->getMaxLength()));
    }
    if (m_textFieldRenderer->isPasswordEnabled())
    {
        m_textFieldRenderer->showPasswordMask(value.c_str());
        // insertText adds to what is there, so the old text is cleared first. Going through
        // insertText stores the real text and puts the mask on the label again.
        m_textFieldRenderer->setString("");
        m_textFieldRenderer->insertText(value.c_str(), static_cast<int>(value.size()));
    }
    else
    {
        m_textFieldRenderer->setString(value.c_str());
    }
    // The new text may have another size, which the widget takes over while it ignores its own.
    fitTextField();
}

// Gives the typed text even in password mode. The pointer belongs to the renderer, so copy the
// text before changing it.
const char* TextField::getStringValue()
{
    return m_textFieldRenderer->getString();
}

void TextField::setPlaceHolder(const char* text)
{
    m_textFieldRenderer->setPlaceHolder(text);
    fitTextField();
}

const char* TextField::getPlaceHolder() const
{
    return m_textFieldRenderer->getPlaceHolder();
}

void TextField::setFontSize(int size)
{
    m_textFieldRenderer->setFontSize(static_cast<float>(size));
    fitTextField();
}

int TextField::getFontSize() const
{
    // Saturated: a size set past the int range reads back as the nearest int.
    return luaNumberTo<int>(m_textFieldRenderer->getFontSize());
}

void TextField::setFontName(const char* name)
{
    m_textFieldRenderer->setFontName(name);
    fitTextField();
}

const char* TextField::getFontName() const
{
    return m_textFieldRenderer->getFontName();
}

// Does not touch the present text; the limit applies from the next insert or setText.
void TextField::setMaxLengthEnabled(bool enabled)
{
    m_textFieldRenderer->setMaxLengthEnabled(enabled);
}

bool TextField::isMaxLengthEnabled() const
{
    return m_textFieldRenderer->isMaxLengthEnabled();
}

void TextField::setMaxLength(int length)
{
    m_textFieldRenderer->setMaxLength(length);
    // A copy, because setText changes the renderer's string that getStringValue points to. Setting
    // the text again trims it to the new limit when limiting is enabled.
    const std::string text = getStringValue();
    setText(text.c_str());
}

int TextField::getMaxLength() const
{
    return m_textFieldRenderer->getMaxLength();
}

void TextField::setPasswordEnabled(bool enabled)
{
    m_textFieldRenderer->setPasswordEnabled(enabled);
    // Setting the same text again, now in the new mode, switches the label between mask and plain
    // text.
    const std::string text = getStringValue();
    setText(text.c_str());
}

bool TextField::isPasswordEnabled() const
{
    return m_textFieldRenderer->isPasswordEnabled();
}

void TextField::setPasswordStyleText(const char* text)
{
    m_textFieldRenderer->setPasswordStyleText(text);
    // The widget keeps the text as it was asked for, with null stored as empty, while the renderer
    // makes its own check of the character.
    m_passwordStyleText = text != nullptr ? text : "";
    const std::string current = getStringValue();
    setText(current.c_str());
}

const char* TextField::getPasswordStyleText() const
{
    return m_passwordStyleText.c_str();
}

void TextField::setTouchSize(const SGSize& size)
{
    m_touchSize = size;
}

const SGSize& TextField::getTouchSize() const
{
    return m_touchSize;
}

// While enabled, hitTest uses the size from setTouchSize in place of the widget's usual area.
void TextField::setTouchAreaEnabled(bool enabled)
{
    m_isTouchAreaEnabled = enabled;
}

void TextField::setTextAreaSize(const SGSize& size)
{
    // fitTextField sets the dimensions as well, so this size lasts until the next fit.
    m_textFieldRenderer->setDimensions(size);
}

void TextField::setTextHorizontalAlignment(SGTextAlignment alignment)
{
    m_textFieldRenderer->setHorizontalAlignment(alignment);
}

void TextField::setTextVerticalAlignment(SGVerticalTextAlignment alignment)
{
    m_textFieldRenderer->setVerticalAlignment(alignment);
}

void TextField::attachWithIME()
{
    m_textFieldRenderer->attachWithIME();
}

// Ends the input; the detach event follows from the flag in a later update.
void TextField::didNotSelectSelf()
{
    m_textFieldRenderer->detachWithIME();
}

void TextField::addEventListenerTextField(SGObject* target, SEL_WidgetEvent selector)
{
    m_listener.set(target, selector);
}

bool TextField::getAttachWithIME() const
{
    return m_textFieldRenderer->getAttachWithIME();
}

void TextField::setAttachWithIME(bool flag)
{
    m_textFieldRenderer->setAttachWithIME(flag);
}

bool TextField::getDetachWithIME() const
{
    return m_textFieldRenderer->getDetachWithIME();
}

void TextField::setDetachWithIME(bool flag)
{
    m_textFieldRenderer->setDetachWithIME(flag);
}

bool TextField::getInsertText() const
{
    return m_textFieldRenderer->getInsertText();
}

void TextField::setInsertText(bool flag)
{
    m_textFieldRenderer->setInsertText(flag);
}

bool TextField::getDeleteBackward() const
{
    return m_textFieldRenderer->getDeleteBackward();
}

void TextField::setDeleteBackward(bool flag)
{
    m_textFieldRenderer->setDeleteBackward(flag);
}

bool TextField::hitTest(const SGPoint& worldPoint)
{
    if (!m_isTouchAreaEnabled)
    {
        return Widget::hitTest(worldPoint);
    }
    const SGPoint local = convertToNodeSpace(worldPoint);
    const SGPoint anchor = getAnchorPoint();
    // Places the area so that the anchor falls on the node's origin. A size of 100 by 40 with an
    // anchor of 0.5, 0.5 runs from (-50, -20) to (50, 20).
    const SGRect area(-m_touchSize.width * anchor.x, -m_touchSize.height * anchor.y,
                      m_touchSize.width, m_touchSize.height);
    return area.containsPoint(local);
}

bool TextField::onTouchBegan(SGTouch* touch, SGEvent* event)
{
    // Runs first, because isHit is read afterwards. A hit starts the input on touch down, without
    // waiting for the release.
    const bool isTaken = Widget::onTouchBegan(touch, event);
    if (isHit())
    {
        m_textFieldRenderer->attachWithIME();
    }
    return isTaken;
}

// Sends at most one event of each kind per call, however many inserts or deletes came before it.
// The order is fixed as attach, detach, insert, delete, whatever order they happened in.
void TextField::update(float)
{
    if (m_textFieldRenderer->getAttachWithIME())
    {
        // Cleared before sending, so that a listener that attaches again sets the flag anew and
        // the mark is not lost. The other flags are handled the same way.
        m_textFieldRenderer->setAttachWithIME(false);
        m_listener.send(this, TEXTFIELD_EVENT_ATTACH_WITH_IME);
    }
    if (m_textFieldRenderer->getDetachWithIME())
    {
        m_textFieldRenderer->setDetachWithIME(false);
        m_listener.send(this, TEXTFIELD_EVENT_DETACH_WITH_IME);
    }
    if (m_textFieldRenderer->getInsertText())
    {
        m_textFieldRenderer->setInsertText(false);
        m_listener.send(this, TEXTFIELD_EVENT_INSERT_TEXT);
        // Typed text does not pass through setText, so the widget is fitted here, after the
        // listener has had its chance to change the text.
        fitTextField();
    }
    if (m_textFieldRenderer->getDeleteBackward())
    {
        m_textFieldRenderer->setDeleteBackward(false);
        m_listener.send(this, TEXTFIELD_EVENT_DELETE_BACKWARD);
        fitTextField();
    }
}

void TextField::setAnchorPoint(const SGPoint& anchorPoint)
{
    Widget::setAnchorPoint(anchorPoint);
    // The label gets the same anchor, so the text stays lined up with the widget's area.
    m_textFieldRenderer->setAnchorPoint(anchorPoint);
}

const SGSize& TextField::getContentSize() const
{
    return m_textFieldRenderer->getContentSize();
}

SGNode* TextField::getVirtualRenderer()
{
    return m_textFieldRenderer;
}

const char* TextField::getDescription() const
{
    return "TextField";
}

void TextField::handleSizeChanged()
{
    Widget::handleSizeChanged();
    fitTextField();
}

// Matches label and widget in one of two directions: the widget takes the label's size while it
// ignores its own, and otherwise the label is laid out in the widget's size.
void TextField::fitTextField()
{
    if (m_textFieldRenderer == nullptr)
    {
        return;
    }
    if (isIgnoreContentAdaptWithSize())
    {
        // Empty dimensions let the label take the size its text needs; that size is read below,
        // after the scale is reset.
        m_textFieldRenderer->setDimensions(SGSize());
        m_textFieldRenderer->setScale(1.0f);
        setSizeValue(m_textFieldRenderer->getContentSize());
        return;
    }
    m_textFieldRenderer->setDimensions(getSize());
    // The content size is read after setDimensions, which may have changed it.
    scaleRendererToSize(m_textFieldRenderer, m_textFieldRenderer->getContentSize());
}

void TextField::updateRendererColor()
{
    applyColorToRenderer(m_textFieldRenderer);
}

void TextField::updateRendererOpacity()
{
    applyOpacityToRenderer(m_textFieldRenderer);
}

void TextField::updateRendererRGBA()
{
    applyColorAndOpacityToRenderer(m_textFieldRenderer);
}

Widget* TextField::newInstanceForClone()
{
    return create();
}

// Does nothing for a model of another type. The later setters set the text again, so the copied
// text ends up limited and masked like the model's.
void TextField::copyTypeProperties(Widget* model)
{
    auto* field = dynamic_cast<TextField*>(model);
    if (field == nullptr)
    {
        return;
    }
    UISGTextField* source = field->m_textFieldRenderer;
    setText(source->getString());
    setPlaceHolder(source->getPlaceHolder());
    setFontSize(static_cast<int>(source->getFontSize()));
    setFontName(source->getFontName());
    // Enabled before the length is set, so that the setText inside setMaxLength already trims to
    // the limit.
    m_textFieldRenderer->setMaxLengthEnabled(source->isMaxLengthEnabled());
    setMaxLength(source->getMaxLength());
    setPasswordEnabled(source->isPasswordEnabled());
    // Taken from the widget, which holds the text as asked for, and set after the password mode so
    // the mask is drawn with it.
    setPasswordStyleText(field->m_passwordStyleText.c_str());
    // The flags come last, so that text set above leaves no marks of its own in them. An event
    // still waiting in the model is therefore sent by the copy too.
    setAttachWithIME(source->getAttachWithIME());
    setDetachWithIME(source->getDetachWithIME());
    setInsertText(source->getInsertText());
    setDeleteBackward(source->getDeleteBackward());
}

} // namespace engine2d::ui
