/*
 * Keeps the absolute curve in m_toConfig and rewrites the inherited relative m_config from it at
 * each start. The inherited update and reverse read only m_config, so both depend on a start
 * having run.
 */
#include "core/actions/SGBezierTo.h"

#include "core/node/SGNode.h"

namespace engine2d
{

SGBezierTo* SGBezierTo::create(float duration, const sgBezierConfig& config)
{
    auto* action = new SGBezierTo();
    action->initWithDuration(duration, config);
    action->autorelease();
    return action;
}

bool SGBezierTo::initWithDuration(float duration, const sgBezierConfig& config)
{
    SGActionInterval::initWithDuration(duration);
    m_toConfig = config;
    return true;
}

SGObject* SGBezierTo::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGBezierTo>(target);
    SGCopyTarget base(copy);
    SGBezierBy::copyInto(&base);
    copy->initWithDuration(getDuration(), m_toConfig);
    return copy;
}

void SGBezierTo::startWithTarget(SGNode* target)
{
    // Has to run first: it records the node's position that is subtracted below. With the node at
    // (30, 0), an absolute end of (100, 0) becomes (70, 0).
    SGBezierBy::startWithTarget(target);
    const SGPoint& start = m_position.getStart();
    m_config.controlPoint_1 = m_toConfig.controlPoint_1 - start;
    m_config.controlPoint_2 = m_toConfig.controlPoint_2 - start;
    m_config.endPosition = m_toConfig.endPosition - start;
}

} // namespace engine2d
