#pragma once

#include "effects/node/CEffect.h"

namespace qkfx
{

class CPuppetEffect;

// The nested effect of a puppet child: when it stops it also tells its owner.
class CEffectPuppet : public CEffect
{
public:
    using FinishCallback = void (CPuppetEffect::*)();

    CEffectPuppet(CPuppetEffect* owner, FinishCallback callback)
        : m_owner(owner), m_callback(callback)
    {
    }

    void firePlayEvent() override;

private:
    CPuppetEffect* m_owner;
    FinishCallback m_callback;
};

} // namespace qkfx
