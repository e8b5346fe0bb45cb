/*
 * Presents a button that edits text and keeps the box's settings, while the platform half in
 * m_impl owns the field and handles the labels. initEditBox builds the button, then m_impl, and
 * registers the tap that opens the keyboard. Settings are forwarded to m_impl, and many are also
 * recorded here for later reads. Node overrides update the button first and then m_impl, which
 * reads the box's transform. Editing events come back through sendScriptEditBoxEvent to one script
 * handler.
 */
#include "extension/edit_box/SGEditBox.h"

#include "core/layers/create_initialised.h"
#include "core/math/SGAffineTransform.h"
#include "core/base/SGScriptEngineHolder.h"
#include "extension/edit_box/SGEditBoxImplLinux.h"

namespace engine2d::extension
{

namespace
{

// How far below the box the keyboard must stay, in points.
constexpr float kKeyboardGap = 4.0f;

} // namespace

SGEditBox::SGEditBox() = default;

SGEditBox::~SGEditBox()
{
    // The platform half goes first: its field may still tell the box of editing.
    m_impl.reset();
    unregisterScriptEditBoxHandler();
}

SGEditBox* SGEditBox::create(const SGSize& size, SGScale9Sprite* normalBackground,
                             SGScale9Sprite* pressedBackground, SGScale9Sprite* disabledBackground)
{
    SGEditBox* box = createInitialised<SGEditBox>(
        [&](SGEditBox* created) { return created->initEditBox(size, normalBackground); });
    if (box == nullptr)
    {
        return nullptr;
    }
    if (pressedBackground != nullptr)
    {
        box->setBackgroundSpriteForState(pressedBackground, SGControlStateHighlighted);
    }
    if (disabledBackground != nullptr)
    {
        box->setBackgroundSpriteForState(disabledBackground, SGControlStateDisabled);
    }
    return box;
}

// m_impl is null until the button's own init has succeeded, and again after a failure. The
// overridden node setters test it because they can be called in those states.
bool SGEditBox::initEditBox(const SGSize& size, SGScale9Sprite* background)
{
    if (!initWithBackgroundSprite(background))
    {
        return false;
    }
    m_impl = std::make_unique<SGEditBoxImplLinux>(this);
    if (!m_impl->createNativeField(size))
    {
        m_impl.reset();
        return false;
    }
    // The labels are children of the button, so a zoom would scale the shown text too.
    setZoomOnTouchDown(false);
    setPreferredSize(size);
    setPosition(SGPoint(0.0f, 0.0f));
    addTargetWithActionForControlEvent(this, controlHandlerSelector(&SGEditBox::openOnTap),
                                       SGControlEventTouchUpInside);
    return true;
}

void SGEditBox::openOnTap(SGObject* /*sender*/, int /*controlEvent*/)
{
    m_impl->openKeyboard();
}

// Text set this way is not measured against the maximum length, which applies to edits made in the
// field.
void SGEditBox::setText(const char* text)
{
    if (text != nullptr && m_impl != nullptr)
    {
        m_impl->setText(text);
    }
}

// The pointer leads into the field's own string, so copy it before the text changes or the box
// goes.
const char* SGEditBox::getText()
{
    const char* text = m_impl != nullptr ? m_impl->getText() : nullptr;
    return text != nullptr ? text : "";
}

// Needs an initialised box, as do the other setters that use m_impl without a test. Both values
// are kept so that a later setFontName or setFontSize can combine its own with the other.
void SGEditBox::setFont(const char* fontName, int fontSize)
{
    if (fontName == nullptr)
    {
        return;
    }
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_impl->setFont(fontName, fontSize);
}

// A size of -1 stands for one never set. On a new box setFontName("A") just records the name;
// setFontSize(20) then forwards "A" with 20.
void SGEditBox::setFontName(const char* fontName)
{
    if (fontName == nullptr)
    {
        return;
    }
    m_fontName = fontName;
    if (m_fontSize != -1)
    {
        m_impl->setFont(fontName, m_fontSize);
    }
}

void SGEditBox::setFontSize(int fontSize)
{
    m_fontSize = fontSize;
    if (!m_fontName.empty())
    {
        m_impl->setFont(m_fontName.c_str(), fontSize);
    }
}

void SGEditBox::setFontColor(const sgColor3B& color)
{
    m_impl->setFontColor(color);
}

void SGEditBox::setPlaceholderFont(const char* fontName, int fontSize)
{
    if (fontName == nullptr)
    {
        return;
    }
    m_placeholderFontName = fontName;
    m_placeholderFontSize = fontSize;
    m_impl->setPlaceholderFont(fontName, fontSize);
}

void SGEditBox::setPlaceholderFontName(const char* fontName)
{
    if (fontName == nullptr)
    {
        return;
    }
    m_placeholderFontName = fontName;
    if (m_placeholderFontSize != -1)
    {
        m_impl->setPlaceholderFont(fontName, m_placeholderFontSize);
    }
}

void SGEditBox::setPlaceholderFontSize(int fontSize)
{
    m_placeholderFontSize = fontSize;
    if (!m_placeholderFontName.empty())
    {
        m_impl->setPlaceholderFont(m_placeholderFontName.c_str(), fontSize);
    }
}

void SGEditBox::setPlaceholderFontColor(const sgColor3B& color)
{
    m_impl->setPlaceholderFontColor(color);
}

void SGEditBox::setPlaceHolder(const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    m_placeholder = text;
    m_impl->setPlaceHolder(text);
}

const char* SGEditBox::getPlaceHolder()
{
    return m_placeholder.c_str();
}

void SGEditBox::setInputMode(int inputMode)
{
    m_inputMode = inputMode;
    m_impl->setInputMode(inputMode);
}

int SGEditBox::getInputMode() const
{
    return m_inputMode;
}

// The getter reports the last flag, while the platform half keeps the effect of earlier ones:
// after password and then sensitive it gives 1 and entry stays secure.
void SGEditBox::setInputFlag(int inputFlag)
{
    m_inputFlag = inputFlag;
    m_impl->setInputFlag(inputFlag);
}

int SGEditBox::getInputFlag() const
{
    return m_inputFlag;
}

// The platform half reads this value back when editing ends, to choose the script event.
void SGEditBox::setReturnType(int returnType)
{
    m_returnType = returnType;
    m_impl->setReturnType(returnType);
}

int SGEditBox::getReturnType() const
{
    return m_returnType;
}

void SGEditBox::setMaxLength(int maxLength)
{
    m_maxLength = maxLength;
    m_impl->setMaxLength(maxLength);
}

int SGEditBox::getMaxLength() const
{
    return m_maxLength;
}

void SGEditBox::registerScriptEditBoxHandler(int handler)
{
    unregisterScriptEditBoxHandler();
    m_scriptEditBoxHandler = handler;
}

// An id of 0 means no handler. Clearing it keeps a second call, such as the destructor's after a
// script has unregistered, from releasing the id twice.
void SGEditBox::unregisterScriptEditBoxHandler()
{
    if (m_scriptEditBoxHandler != 0)
    {
        releaseScriptHandler(m_scriptEditBoxHandler);
        m_scriptEditBoxHandler = 0;
    }
}

int SGEditBox::getScriptEditBoxHandler() const
{
    return m_scriptEditBoxHandler;
}

void SGEditBox::sendScriptEditBoxEvent(const char* eventName)
{
    if (m_scriptEditBoxHandler == 0)
    {
        return;
    }
    if (SGScriptEngineProtocol* engine = SGScriptEngineHolder::sharedHolder()->getScriptEngine())
    {
        engine->handleGenericEvent(m_scriptEditBoxHandler, eventName, this, nullptr);
    }
}

SGEditBoxImpl* SGEditBox::getImpl() const
{
    return m_impl.get();
}

float SGEditBox::getKeyboardShift() const
{
    return m_keyboardShift;
}

// The button moves first, because m_impl computes the field's place from the node's new transform.
void SGEditBox::setPosition(const SGPoint& position)
{
    SGControlButton::setPosition(position);
    if (m_impl != nullptr)
    {
        m_impl->setPosition(position);
    }
}

void SGEditBox::setVisible(bool visible)
{
    SGControlButton::setVisible(visible);
    if (m_impl != nullptr)
    {
        m_impl->setVisible(visible);
    }
}

void SGEditBox::setContentSize(const SGSize& size)
{
    SGControlButton::setContentSize(size);
    if (m_impl != nullptr)
    {
        m_impl->setContentSize(size);
    }
}

void SGEditBox::setAnchorPoint(const SGPoint& anchorPoint)
{
    SGControlButton::setAnchorPoint(anchorPoint);
    if (m_impl != nullptr)
    {
        m_impl->setAnchorPoint(anchorPoint);
    }
}

void SGEditBox::visit()
{
    SGControlButton::visit();
    if (m_impl != nullptr)
    {
        m_impl->visit();
    }
}

void SGEditBox::onEnter()
{
    SGControlButton::onEnter();
    if (m_impl != nullptr)
    {
        m_impl->onEnter();
    }
}

// Leaving the scene ends editing, so the handler still hears its closing events; when the box is
// not editing, closeKeyboard changes nothing.
void SGEditBox::onExit()
{
    SGControlButton::onExit();
    if (m_impl != nullptr)
    {
        m_impl->closeKeyboard();
    }
}

// Includes the transforms of the parents; for a rotated box it is the enclosing upright rectangle.
SGRect SGEditBox::worldRect()
{
    const SGSize& size = getContentSize();
    return applyAffineTransformToRect(SGRect(0.0f, 0.0f, size.width, size.height),
                                      nodeToWorldTransform());
}

void SGEditBox::keyboardWillShow(KeyboardNotificationInfo& info)
{
    SGRect rect = worldRect();
    // The gap is taken off the bottom edge before the test. For a box whose bottom is at 100 and a
    // keyboard reaching up to 200, the bottom counts as 96 and the shift is 200 - 96 = 104.
    rect.origin.y -= kKeyboardGap;
    if (!rect.intersectsRect(info.end))
    {
        return;
    }
    m_keyboardShift = info.end.getMaxY() - rect.getMinY();
    if (m_impl != nullptr)
    {
        m_impl->doAnimationWhenKeyboardMove(info.duration, m_keyboardShift);
    }
}

void SGEditBox::keyboardWillHide(KeyboardNotificationInfo& info)
{
    if (m_impl != nullptr)
    {
        m_impl->doAnimationWhenKeyboardMove(info.duration, -m_keyboardShift);
    }
}

} // namespace engine2d::extension
