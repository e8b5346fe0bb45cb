/*
 * Translates SDL events into calls on the GL view and the keypad dispatcher. handleEvent() takes
 * one event at a time: mouse and finger events become single touches in window points, window
 * events become application state changes, and keys go to text editing or the keypad. The mouse
 * button, its last position and the minimised state are remembered between events, so that a mouse
 * touch begins once and is closed by an end or a cancel.
 */
#include "core/platform/linux/sdl_input.h"

#include "core/input/SGKeypadDispatcher.h"
#include "core/director_services/DirectorServices.h"
#include "core/platform/linux/SGEGLView.h"
#include "core/touch/SGTouchDispatcher.h"

#include <SDL.h>

#include <climits>
#include <cstring>

namespace engine2d
{

namespace
{

// The director is looked up for each key; without one, or without its dispatcher, the key is
// dropped.
void dispatchKeypad(int type)
{
    DirectorServices* director = DirectorServices::current();
    if (director != nullptr && director->getKeypadDispatcher() != nullptr)
    {
        director->getKeypadDispatcher()->dispatchKeypadMSG(type);
    }
}

// The view takes touches in batches, so the single touch is wrapped in arrays of one.
void forwardTouch(SGEGLView& view, int phase, intptr_t id, float x, float y)
{
    const intptr_t ids[1] = {id};
    const float xs[1] = {x};
    const float ys[1] = {y};
    switch (phase)
    {
    case kSGTouchBegan:
        view.touchesBeganInPoints(1, ids, xs, ys);
        break;
    case kSGTouchMoved:
        view.touchesMovedInPoints(1, ids, xs, ys);
        break;
    case kSGTouchEnded:
        view.touchesEndedInPoints(1, ids, xs, ys);
        break;
    default:
        view.touchesCancelledInPoints(1, ids, xs, ys);
        break;
    }
}
} // namespace

// Mouse and fingers share the same touch path, so the mouse takes an extreme value that finger ids
// are unlikely to use.
const long SdlInput::kMouseTouchId = LONG_MIN;

SdlInput::SdlInput(SGEGLView& view) : m_view(view)
{
}

void SdlInput::mouseTouch(int phase, float x, float y)
{
    // Kept because the focus-lost event carries no position for the cancel it causes.
    m_lastMouseX = x;
    m_lastMouseY = y;
    forwardTouch(m_view, phase, static_cast<intptr_t>(kMouseTouchId), x, y);
}

bool SdlInput::handleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    // Only a quit returns false; events that are not handled still return true.
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens also report a mouse; their fingers come as finger events.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
            !m_isMouseDown)
        {
            m_isMouseDown = true;
            mouseTouch(kSGTouchBegan, static_cast<float>(event.button.x),
                       static_cast<float>(event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        // Touches have no hover, so motion counts only while the button is held.
        if (event.motion.which != SDL_TOUCH_MOUSEID && m_isMouseDown)
        {
            mouseTouch(kSGTouchMoved, static_cast<float>(event.motion.x),
                       static_cast<float>(event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
            m_isMouseDown)
        {
            m_isMouseDown = false;
            mouseTouch(kSGTouchEnded, static_cast<float>(event.button.x),
                       static_cast<float>(event.button.y));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // Finger positions are fractions of the window.
        const float x = event.tfinger.x * static_cast<float>(m_view.getSurface().getPointWidth());
        // In a window of 800x600 points, a finger at 0.5, 0.25 lands at 400, 150, the same units
        // that mouse events use.
        const float y = event.tfinger.y * static_cast<float>(m_view.getSurface().getPointHeight());
        const int phase = event.type == SDL_FINGERDOWN ? kSGTouchBegan
                          : event.type == SDL_FINGERUP ? kSGTouchEnded
                                                       : kSGTouchMoved;
        forwardTouch(m_view, phase, static_cast<intptr_t>(event.tfinger.fingerId), x, y);
        break;
    }
    case SDL_KEYDOWN:
        handleKey(event);
        break;
    // Text still being composed replaces the marked text; the finished text arrives as a text
    // input event.
    case SDL_TEXTEDITING:
        m_view.setMarkedText(event.edit.text);
        break;
    case SDL_TEXTINPUT:
        m_view.insertText(event.text.text,
                          static_cast<int>(strnlen(event.text.text, sizeof event.text.text)));
        break;
    default:
        break;
    }
    return true;
}

void SdlInput::handleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event)
    {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A drag whose button goes up elsewhere would otherwise never end.
        if (m_isMouseDown)
        {
            // Cleared so that a later button release does not also end the cancelled touch.
            m_isMouseDown = false;
            mouseTouch(kSGTouchCancelled, m_lastMouseX, m_lastMouseY);
        }
        m_view.applicationWillResignActive();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_view.applicationDidBecomeActive();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // The flag pairs the two calls: a repeated minimise event does not send the application to
        // the background twice.
        if (!m_isMinimized)
        {
            m_isMinimized = true;
            m_view.applicationDidEnterBackground();
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
        // Also sent after a maximised window is restored; only a minimised one comes back.
        if (m_isMinimized)
        {
            m_isMinimized = false;
            m_view.applicationWillEnterForeground();
        }
        break;
    // SDL sends this for sizes set by the program as well as for those the user drags.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        m_view.frameSizeChanged();
        break;
    default:
        break;
    }
}

void SdlInput::handleKey(const SDL_Event& event)
{
    const SDL_Keycode key = event.key.keysym.sym;
    // While text is being edited, these two keys act on it and go no further. They come before the
    // repeat check, so holding backspace keeps deleting.
    if (m_view.isKeyboardShown())
    {
        if (key == SDLK_BACKSPACE)
        {
            m_view.deleteBackward();
            return;
        }
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
        {
            m_view.insertText("\n", 1);
            return;
        }
    }
    // A held Escape or menu key counts as one click.
    if (event.key.repeat != 0)
    {
        return;
    }
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
    {
        dispatchKeypad(kTypeBackClicked);
    }
    else if (key == SDLK_MENU || key == SDLK_APPLICATION)
    {
        dispatchKeypad(kTypeMenuClicked);
    }
}

} // namespace engine2d
