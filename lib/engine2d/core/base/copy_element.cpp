#include "core/base/copy_element.h"

#include "core/base/SGObject.h"
#include "core/log/SGLog.h"

namespace engine2d
{

namespace
{
// Containers copy their elements recursively through copy(); this counts the levels.
int copyDepth = 0;
} // namespace

SGObject* copyContainerElement(SGObject* element)
{
    if (copyDepth >= kMaxCopyDepth)
    {
        SGLogWarning("copy: object %u is %d containers deep, shared instead of copied",
                    element->getUniqueId(), copyDepth);
        element->retain();
        return element;
    }
    ++copyDepth;
    SGObject* copied = element->copy();
    --copyDepth;
    if (copied == nullptr)
    {
        element->retain();
        return element;
    }
    return copied;
}

} // namespace engine2d
