/*
 * Shows editable text as a label and leaves the typing to the shared delegate's system text field.
 * A finished touch opens the keyboard for this box and losing focus closes it. The text is kept
 * both as wide characters, for display and the length limit, and as UTF-8, for callers; setText
 * keeps the two in step. Keyboard notices come back as events on the box while it has the focus.
 */
#include "gui/editbox/EditBox.h"

#include "core/renderer/RenderServices.h"
#include "gui/editbox/EditBoxDelegate.h"
#include "gui/text/utf8_text.h"

namespace gui
{

EditBox::~EditBox()
{
    // The delegate must not hand text to a box that is gone.
    EditBoxDelegate::sharedDelegate()->forget(this);
}

EditBox* EditBox::create()
{
    auto* widget = new EditBox();
    widget->autorelease();
    return widget;
}

bool EditBox::onTouchBegan(const engine2d::SGPoint&)
{
    return true;
}

void EditBox::onTouchEnded(const engine2d::SGPoint&)
{
    EditBoxDelegate::sharedDelegate()->openKeyboard(this);
}

void EditBox::onTouchCancelled(const engine2d::SGPoint&)
{
}

void EditBox::onFocusLost(Widget*)
{
    EditBoxDelegate::sharedDelegate()->closeKeyboard();
}

void EditBox::refreshContent()
{
    if (m_textImage)
    {
        if (m_isPassword)
        {
            // One asterisk for each wide character: four characters show as ****. Only the image
            // gets the mask; the stored text stays readable through getText.
            m_textImage->setText(std::string(m_wideText.size(), '*'));
        }
        else
        {
            m_textImage->setText(m_wideText);
        }
    }
    // Runs after the image has its final text, so the label is refreshed with what will be shown.
    Label::refreshContent();
}

void EditBox::setText(const std::wstring& text)
{
    if (text.empty())
    {
        m_wideText.clear();
        m_text.clear();
    }
    else
    {
        // The limit counts wide characters, and 0 means no limit: with 5, "example" becomes
        // "examp". The UTF-8 form is made from the cut text, so both hold the same characters.
        m_wideText = m_maxChars != 0 ? text.substr(0, m_maxChars) : text;
        m_text = wideToUtf8(m_wideText);
    }
    Label::setText(m_wideText);
}

void EditBox::setText(const std::string& text)
{
    std::wstring wide;
    utf8ToWide(text, wide);
    // Goes through the wide overload so that the limit applies here too.
    setText(wide);
}

const std::string& EditBox::getText() const
{
    return m_text;
}

void EditBox::setMaxChars(unsigned int count)
{
    // Takes effect at the next setText; text already held is not cut.
    m_maxChars = count;
}

unsigned int EditBox::getMaxChars() const
{
    return m_maxChars;
}

void EditBox::setNumeric(bool numeric)
{
    if (numeric != m_isNumeric)
    {
        m_isNumeric = numeric;
        Invalid();
    }
}

bool EditBox::getNumeric() const
{
    return m_isNumeric;
}

void EditBox::setPassword(bool password)
{
    if (password != m_isPassword)
    {
        m_isPassword = password;
        Invalid();
    }
}

bool EditBox::getPassword() const
{
    return m_isPassword;
}

const std::string& EditBox::getPlaceholder() const
{
    return m_placeholder;
}

void EditBox::setPlaceholder(const std::string& text)
{
    m_placeholder = text;
}

float EditBox::getNotifyInfo() const
{
    // The duration from the last keyboard notice that arrived while this box had the focus.
    return m_keyboardDuration;
}

void EditBox::adjustPosition()
{
    SystemTextField* field = EditBoxDelegate::sharedDelegate()->getField();
    if (field == nullptr)
    {
        return;
    }
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    if (m_textImage)
    {
        m_textImage->getPadding(left, right, top, bottom);
    }
    const float scale = engine2d::RenderServices::current()->getContentScaleFactor();
    const engine2d::SGPoint p = getAbsPos(false);
    const float w = m_screenSize.width;
    const float h = m_screenSize.height;
    // Screen units are divided by the content scale to get the field's units, then nudged by fixed
    // amounts. At scale 2, an x of 100 with left padding 10 gives 55 - 2 = 53, and a height of 60
    // without padding gives 30 + 5 = 35.
    field->setFrame(engine2d::SGRect((p.x + static_cast<float>(left)) / scale - 2.0f,
                                     (p.y + static_cast<float>(top)) / scale - 1.0f,
                                     (w - static_cast<float>(left + right)) / scale,
                                     (h - static_cast<float>(top + bottom)) / scale + 5.0f));
}

void EditBox::notifyKeyboard(const engine2d::KeyboardNotificationInfo& info, int eventId)
{
    // A box without the focus ignores the notice and keeps its earlier values.
    if (!getFocus())
    {
        return;
    }
    // Stored before the event is dispatched, so a handler calling getNotifyInfo reads the new
    // duration.
    m_keyboardBegin = info.begin;
    m_keyboardEnd = info.end;
    m_keyboardDuration = info.duration;
    Event event;
    event.type = eventId;
    event.origin = this;
    event.target = this;
    dispatchEvent(this, event);
}

void EditBox::keyboardWillShow(engine2d::KeyboardNotificationInfo& info)
{
    notifyKeyboard(info, EVENT_EDITBOX_keyboardWillShow);
}

void EditBox::keyboardDidShow(engine2d::KeyboardNotificationInfo& info)
{
    notifyKeyboard(info, EVENT_EDITBOX_keyboardDidShow);
}

void EditBox::keyboardWillHide(engine2d::KeyboardNotificationInfo& info)
{
    notifyKeyboard(info, EVENT_EDITBOX_keyboardWillHide);
}

void EditBox::keyboardDidHide(engine2d::KeyboardNotificationInfo& info)
{
    notifyKeyboard(info, EVENT_EDITBOX_keyboardDidHide);
}

} // namespace gui
