/*
 * Holds one listener record: id, event kind, handler and tag are set at construction, while the
 * enabled and removed flags can change later. The handler is stored as a plain id, so destroying a
 * record does not release it; SGScriptEventDispatcher does that when it marks the record removed.
 */
#include "core/script/SGScriptHandlePair.h"

namespace engine2d
{

SGScriptHandlePair::SGScriptHandlePair(unsigned int id, int event, int handler, int tag)
    : m_id(id), m_event(event), m_handler(handler), m_tag(tag)
{
}

SGScriptHandlePair* SGScriptHandlePair::create(unsigned int id, int event, int handler, int tag)
{
    auto* pair = new SGScriptHandlePair(id, event, handler, tag);
    pair->autorelease();
    return pair;
}

unsigned int SGScriptHandlePair::getId() const
{
    return m_id;
}

int SGScriptHandlePair::getEvent() const
{
    return m_event;
}

int SGScriptHandlePair::getHandler() const
{
    return m_handler;
}

int SGScriptHandlePair::getTag() const
{
    return m_tag;
}

bool SGScriptHandlePair::isEnabled() const
{
    return m_enabled;
}

void SGScriptHandlePair::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool SGScriptHandlePair::isRemoved() const
{
    return m_removed;
}

void SGScriptHandlePair::setRemoved(bool removed)
{
    m_removed = removed;
}

} // namespace engine2d
