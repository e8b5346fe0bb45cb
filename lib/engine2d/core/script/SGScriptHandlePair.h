#pragma once

#include "core/base/SGObject.h"

namespace engine2d
{

// Script event kinds of a node's listener records; scripts see them under these names.
constexpr int NODE_EVENT = 0;
constexpr int NODE_ENTER_FRAME_EVENT = 1;
constexpr int NODE_TOUCH_EVENT = 2;
constexpr int NODE_TOUCH_CAPTURE_EVENT = 3;
constexpr int MENU_ITEM_CLICKED_EVENT = 4;
constexpr int ACCELERATE_EVENT = 5;
constexpr int KEYPAD_EVENT = 6;

// One script listener registered on an object: which event kind calls which script handler.
// A removed record stays in its dispatcher's array and is skipped by the script engine.
class SGScriptHandlePair : public SGObject
{
public:
    SGScriptHandlePair(unsigned int id, int event, int handler, int tag);

    // Autoreleased.
    static SGScriptHandlePair* create(unsigned int id, int event, int handler, int tag);

    unsigned int getId() const;
    int getEvent() const;
    int getHandler() const;
    int getTag() const;

    // The script engine clears it for a listener that refused a touch's start, so the rest
    // of that touch skips it.
    bool isEnabled() const;
    void setEnabled(bool enabled);

    bool isRemoved() const;
    void setRemoved(bool removed);

private:
    unsigned int m_id;
    int m_event;
    int m_handler;
    int m_tag;
    bool m_enabled = true;
    bool m_removed = false;
};

} // namespace engine2d
