/*
 * Lets the engine's input method drive the shared text field. Showing attaches the field as the
 * receiver, after which inserted text and backspaces go through the base class's checked edits.
 * Editing can end from either side, by a hide or by the view detaching the field, and a flag tells
 * the two apart.
 */
#include "gui/editbox/ImeTextField.h"

#include "core/director/SGDirector.h"
#include "core/view/SGEGLViewProtocol.h"

namespace gui
{

namespace
{

void setKeyboardOpen(bool isOpen)
{
    engine2d::SGDirector* director = engine2d::SGDirector::currentDirector();
    if (director != nullptr && director->getOpenGLView() != nullptr)
    {
        director->getOpenGLView()->setIMEKeyboardState(isOpen);
    }
}

} // namespace

void ImeTextField::show()
{
    // The field must count as shown before it attaches, because the base class ignores typing
    // while hidden.
    SystemTextField::show();
    attachWithIME();
}

void ImeTextField::hide()
{
    if (!isShown())
    {
        return;
    }
    // While the flag is set, didDetachWithIME only closes the keyboard, so the end of editing is
    // reported once the detach has finished.
    m_isDetaching = true;
    detachWithIME();
    m_isDetaching = false;
    SystemTextField::hide();
}

bool ImeTextField::canAttachWithIME()
{
    return true;
}

void ImeTextField::didAttachWithIME()
{
    setKeyboardOpen(true);
}

bool ImeTextField::canDetachWithIME()
{
    return true;
}

void ImeTextField::didDetachWithIME()
{
    setKeyboardOpen(false);
    // The view let go of the receiver (a touch elsewhere): editing ends as with a hide.
    if (!m_isDetaching)
    {
        SystemTextField::hide();
    }
}

void ImeTextField::insertText(const char* text, int length)
{
    if (text == nullptr || length <= 0)
    {
        return;
    }
    // The length is in bytes and bounds the copy, so no terminator is relied on.
    const std::string typed(text, static_cast<size_t>(length));
    if (typed == "\n")
    {
        pressReturn();
        return;
    }
    typeText(typed);
}

void ImeTextField::deleteBackward()
{
    // The qualified name is needed; a plain call would recurse into this override.
    SystemTextField::deleteBackward();
}

std::string ImeTextField::getContentText()
{
    return getText();
}

} // namespace gui
