#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

namespace engine2d
{

// Holds a delegate interface pointer while retaining the engine object it is part of, so a
// registration keeps its delegate alive. Delegates that are not engine objects are refused.
template <typename Delegate> class RetainedDelegate
{
public:
    // False, leaving the held delegate as it was, for null or a delegate that is no SGObject.
    bool reset(Delegate* delegate)
    {
        SGObject* object = dynamic_cast<SGObject*>(delegate);
        if (object == nullptr)
        {
            return false;
        }
        m_object.reset(object);
        m_delegate = delegate;
        return true;
    }

    Delegate* get() const
    {
        return m_delegate;
    }

private:
    Delegate* m_delegate = nullptr;
    Retained<SGObject> m_object;
};

} // namespace engine2d
