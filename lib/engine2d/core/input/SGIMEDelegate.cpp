/*
 * Ties each delegate's lifetime to the shared dispatcher's list. The list holds bare pointers, so
 * the destructor has to unregister the delegate before its memory goes.
 */
#include "core/input/SGIMEDelegate.h"

#include "core/input/SGIMEDispatcher.h"

namespace engine2d
{

SGIMEDelegate::SGIMEDelegate()
{
    SGIMEDispatcher::sharedDispatcher()->addDelegate(this);
}

SGIMEDelegate::~SGIMEDelegate()
{
    SGIMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool SGIMEDelegate::attachWithIME()
{
    return SGIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool SGIMEDelegate::detachWithIME()
{
    return SGIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

} // namespace engine2d
