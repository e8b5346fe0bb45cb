#pragma once

union SDL_Event;

namespace engine2d
{

class SGEGLView;

// Turns the window's SDL events into the engine's input: the left mouse button as one touch,
// touch-screen fingers as multi-touch, Escape and the back key as the keypad's back, the
// menu keys as its menu, typed and composed text, Backspace and Return for the text receiver,
// and focus, minimise and resize changes for the view's life cycle. Main thread only.
class SdlInput
{
public:
    // The id the mouse touches carry; no finger has it.
    static const long kMouseTouchId;

    explicit SdlInput(SGEGLView& view);

    // False for a quit request; every other event is handled or ignored.
    bool handleEvent(const SDL_Event& event);

private:
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void mouseTouch(int phase, float x, float y);

    SGEGLView& m_view;
    bool m_isMouseDown = false;
    float m_lastMouseX = 0.0f;
    float m_lastMouseY = 0.0f;
    bool m_isMinimized = false;
};

} // namespace engine2d
