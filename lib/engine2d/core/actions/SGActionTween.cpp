/*
 * Hands the target a linearly interpolated float, with its key, on each update. The start has to
 * come before the updates because it computes the delta they use. A copy carries the key, both end
 * values and the duration, and works out its own delta when started.
 */
#include "core/actions/SGActionTween.h"

#include "core/actions/SGActionTweenDelegate.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/node/SGNode.h"

namespace engine2d
{

SGActionTween* SGActionTween::create(float duration, const char* key, float from, float to)
{
    return createInitialised<SGActionTween>(
        [&](SGActionTween* tween) { return tween->initWithDuration(duration, key, from, to); });
}

bool SGActionTween::initWithDuration(float duration, const char* key, float from, float to)
{
    // Checked before anything changes, since assigning a null pointer to a std::string is
    // undefined behaviour.
    if (key == nullptr)
    {
        SGLogError("SGActionTween: refused a null key");
        return false;
    }
    SGActionInterval::initWithDuration(duration);
    m_key = key;
    m_from = from;
    m_to = to;
    return true;
}

SGObject* SGActionTween::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGActionTween>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->initWithDuration(getDuration(), m_key.c_str(), m_from, m_to);
    return copy;
}

void SGActionTween::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    m_delta = m_to - m_from;
}

void SGActionTween::update(float time)
{
    if (auto* delegate = dynamic_cast<SGActionTweenDelegate*>(getTarget()))
    {
        // Counting back from the end makes time 1 give exactly m_to; from 10 to 20 at time 0.25
        // gives 20 - 10 * 0.75 = 12.5.
        delegate->updateTweenAction(m_to - m_delta * (1.0f - time), m_key.c_str());
    }
}

SGActionInterval* SGActionTween::reverse()
{
    return create(getDuration(), m_key.c_str(), m_to, m_from);
}

} // namespace engine2d
