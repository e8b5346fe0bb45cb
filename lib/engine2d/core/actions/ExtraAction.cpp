/*
 * Gives update and step empty bodies and makes a fresh object for copies and reverses, since there
 * is no progress to carry over; the tag is not carried over either.
 */
#include "core/actions/ExtraAction.h"

namespace engine2d
{

ExtraAction* ExtraAction::create()
{
    auto* action = new ExtraAction();
    action->autorelease();
    return action;
}

SGObject* ExtraAction::copyInto(SGCopyTarget* target)
{
    return new ExtraAction();
}

void ExtraAction::update(float time)
{
}

void ExtraAction::step(float dt)
{
}

ExtraAction* ExtraAction::reverse()
{
    return create();
}

} // namespace engine2d
