/*
 * Maps between frame pixels and design units and turns platform touch events into SGTouch objects
 * for a delegate. setDesignResolutionSize derives the scale factors and the viewport rectangle
 * from the frame size and a policy; the viewport, scissor and touch methods all convert with those
 * values, so the frame size has to be set before it. Touches live in a table of slots shared by
 * the process: begin takes a slot, move updates its touch, and end or cancel frees it.
 */
#include "core/view/SGEGLViewProtocol.h"

#include "core/base/Retained.h"
#include "core/base/SGSet.h"
#include "core/director_services/DirectorServices.h"
#include "core/renderer/pending_draws.h"
#include "core/touch/EGLTouchDelegate.h"
#include "core/touch/SGTouch.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine2d
{

namespace
{
// The touches in progress, shared by every view of the process: slot i holds one reference
// on its touch while bit i of the mask is set, and the id table maps platform ids to slots.
SGTouch* touchSlots[SGEGLViewProtocol::kMaxTouches] = {};
// One bit for each slot, so kMaxTouches must not go above 32.
uint32_t touchSlotMask = 0;
std::unordered_map<intptr_t, int>& touchIdTable()
{
    static std::unordered_map<intptr_t, int> table;
    return table;
}

// Returns the lowest free slot and marks it taken at once, or -1 when all are in use. With slots
// 0, 1 and 3 taken it returns 2. The caller must then put a touch in it.
int takeFreeSlot()
{
    for (int slot = 0; slot < SGEGLViewProtocol::kMaxTouches; ++slot)
    {
        if ((touchSlotMask & (1u << slot)) == 0)
        {
            touchSlotMask |= 1u << slot;
            return slot;
        }
    }
    return -1;
}

// Also works on a slot that holds no touch, which lets resetTouches call it for the whole range.
// The id table is not changed here; the caller has to remove the entry.
void freeSlot(int slot)
{
    if (touchSlots[slot] != nullptr)
    {
        touchSlots[slot]->release();
        touchSlots[slot] = nullptr;
    }
    touchSlotMask &= ~(1u << slot);
}

// A new empty set held by the caller until its hold ends.
Retained<SGSet> newTouchSet()
{
    auto* set = new SGSet();
    Retained<SGSet> held(set);
    // Gives up the reference that came with new, leaving the one in held as the owner.
    set->release();
    return held;
}
} // namespace

SGEGLViewProtocol::SGEGLViewProtocol() = default;

SGEGLViewProtocol::~SGEGLViewProtocol() = default;

const SGSize& SGEGLViewProtocol::getFrameSize() const
{
    return m_frameSize;
}

void SGEGLViewProtocol::setFrameSize(float width, float height)
{
    m_frameSize = SGSize(width, height);
    // Only the sizes change here. The scale factors and the viewport rectangle keep their old
    // values until setDesignResolutionSize runs, and a design size set earlier is lost.
    m_designResolutionSize = m_frameSize;
}

SGSize SGEGLViewProtocol::getVisibleSize() const
{
    if (m_resolutionPolicy == kResolutionNoBorder)
    {
        // Under this policy the design area can stick out of the frame, so the visible part is the
        // frame measured in design units. A 960 x 720 frame at scale 2.25 shows about 426.7 x 320.
        return SGSize(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    }
    return m_designResolutionSize;
}

SGPoint SGEGLViewProtocol::getVisibleOrigin() const
{
    if (m_resolutionPolicy == kResolutionNoBorder)
    {
        // Half of what is cut off on each axis: of a design width of 480 with 426.7 visible, about
        // 26.7 is hidden on the left.
        return SGPoint((m_designResolutionSize.width - m_frameSize.width / m_scaleX) * 0.5f,
                       (m_designResolutionSize.height - m_frameSize.height / m_scaleY) * 0.5f);
    }
    return SGPoint(0.0f, 0.0f);
}

void SGEGLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // Both values are divisors below; a zero leaves the earlier resolution in force and the
    // director is not told.
    if (width == 0.0f || height == 0.0f)
    {
        return;
    }
    m_designResolutionSize = SGSize(width, height);
    m_scaleX = m_frameSize.width / m_designResolutionSize.width;
    m_scaleY = m_frameSize.height / m_designResolutionSize.height;
    // Take a 960 x 720 frame and a 480 x 320 design: the raw factors are 2 and 2.25. No border
    // uses 2.25 and overflows sideways, show all uses 2 and leaves bars, fixed height uses 2.25
    // and changes the design width, fixed width uses 2 and makes the design height 360. Other
    // policies keep both factors and stretch to fill the frame.
    switch (policy)
    {
    case kResolutionNoBorder:
        m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
        break;
    case kResolutionShowAll:
        m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
        break;
    case kResolutionFixedHeight:
        m_scaleX = m_scaleY;
        // Rounded up so the viewport still covers the frame: 960 / 2.25 = 426.7 becomes 427, which
        // is 960.75 pixels wide.
        m_designResolutionSize.width = std::ceil(m_frameSize.width / m_scaleX);
        break;
    case kResolutionFixedWidth:
        m_scaleY = m_scaleX;
        m_designResolutionSize.height = std::ceil(m_frameSize.height / m_scaleY);
        break;
    default:
        break;
    }
    const float viewPortWidth = m_designResolutionSize.width * m_scaleX;
    const float viewPortHeight = m_designResolutionSize.height * m_scaleY;
    // Centres the scaled design area in the frame. In the example above, show all gives an origin
    // of (0, 40), and no border gives (-60, 0), negative because the area is wider than the frame.
    m_viewPortRect =
        SGRect((m_frameSize.width - viewPortWidth) * 0.5f,
               (m_frameSize.height - viewPortHeight) * 0.5f, viewPortWidth, viewPortHeight);
    m_resolutionPolicy = policy;
    // Comes last so that the director finds the new scale, rectangle and policy when it reads them
    // from this view.
    if (DirectorServices* director = DirectorServices::current())
    {
        director->onViewResolutionChanged(this);
    }
}

const SGSize& SGEGLViewProtocol::getDesignResolutionSize() const
{
    return m_designResolutionSize;
}

void SGEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* delegate)
{
    m_touchDelegate = delegate;
}

EGLTouchDelegate* SGEGLViewProtocol::getTouchDelegate() const
{
    return m_touchDelegate;
}

void SGEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h)
{
    // Draws still queued belong to the old viewport, so they must reach GL before it changes. The
    // scissor below needs the same.
    flushPendingDraws();
    glViewport(static_cast<GLint>(x * m_scaleX + m_viewPortRect.origin.x),
               static_cast<GLint>(y * m_scaleY + m_viewPortRect.origin.y),
               static_cast<GLsizei>(w * m_scaleX), static_cast<GLsizei>(h * m_scaleY));
}

void SGEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h)
{
    flushPendingDraws();
    // Design units are scaled first and then shifted by the viewport origin: at scale 2 with
    // origin (0, 40), the point (10, 10) becomes pixel (20, 60). The casts drop fractions of a
    // pixel.
    glScissor(static_cast<GLint>(x * m_scaleX + m_viewPortRect.origin.x),
              static_cast<GLint>(y * m_scaleY + m_viewPortRect.origin.y),
              static_cast<GLsizei>(w * m_scaleX), static_cast<GLsizei>(h * m_scaleY));
}

bool SGEGLViewProtocol::isScissorEnabled()
{
    return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
}

SGRect SGEGLViewProtocol::getScissorRect()
{
    // Reads the box back from GL in pixels and undoes the shift and the scale in reverse order, so
    // the result can differ slightly from what was set because of the dropped fractions.
    GLfloat box[4] = {};
    glGetFloatv(GL_SCISSOR_BOX, box);
    return SGRect((box[0] - m_viewPortRect.origin.x) / m_scaleX,
                  (box[1] - m_viewPortRect.origin.y) / m_scaleY, box[2] / m_scaleX,
                  box[3] / m_scaleY);
}

void SGEGLViewProtocol::setViewName(const char* name)
{
    if (name == nullptr || name[0] == '\0')
    {
        return;
    }
    // Copies at most kMaxViewNameLength bytes, and strnlen does not read beyond that limit. A null
    // or empty name has already returned, keeping the earlier one.
    m_viewName.assign(name, strnlen(name, kMaxViewNameLength));
}

const std::string& SGEGLViewProtocol::getViewName() const
{
    return m_viewName;
}

const SGRect& SGEGLViewProtocol::getViewPortRect() const
{
    return m_viewPortRect;
}

float SGEGLViewProtocol::getScaleX() const
{
    return m_scaleX;
}

float SGEGLViewProtocol::getScaleY() const
{
    return m_scaleY;
}

ResolutionPolicy SGEGLViewProtocol::getResolutionPolicy() const
{
    return m_resolutionPolicy;
}

SGPoint SGEGLViewProtocol::convertFramePoint(float x, float y) const
{
    // The inverse of the mapping used for the viewport. Points in the bars outside the viewport
    // give coordinates outside the design area, and nothing clamps them.
    return SGPoint((x - m_viewPortRect.origin.x) / m_scaleX,
                   (y - m_viewPortRect.origin.y) / m_scaleY);
}

void SGEGLViewProtocol::handleTouchesBegin(int count, const intptr_t ids[], const float xs[],
                                           const float ys[])
{
    Retained<SGSet> set = newTouchSet();
    auto& table = touchIdTable();
    for (int i = 0; i < count; ++i)
    {
        // An id that is already down keeps its touch; a second begin for it is ignored.
        if (table.count(ids[i]) != 0)
        {
            continue;
        }
        const int slot = takeFreeSlot();
        // With all slots taken the touch is dropped and its id is not recorded, so its later moves
        // and its end are skipped as unknown.
        if (slot < 0)
        {
            continue;
        }
        auto* touch = new SGTouch();
        // The slot takes over the reference from new, and freeSlot releases it later.
        touchSlots[slot] = touch;
        const SGPoint point = convertFramePoint(xs[i], ys[i]);
        touch->setTouchInfo(slot, point.x, point.y);
        table[ids[i]] = slot;
        set->addObject(touch);
    }
    // The touches are recorded even without a delegate, so a delegate set later still receives
    // their moves and ends.
    if (set->count() > 0 && m_touchDelegate != nullptr)
    {
        m_touchDelegate->touchesBegan(set.get(), nullptr);
    }
}

void SGEGLViewProtocol::handleTouchesMove(int count, const intptr_t ids[], const float xs[],
                                          const float ys[])
{
    Retained<SGSet> set = newTouchSet();
    const auto& table = touchIdTable();
    for (int i = 0; i < count; ++i)
    {
        auto found = table.find(ids[i]);
        // Ids that never got a slot, or whose touch has already ended, are skipped.
        if (found == table.end())
        {
            continue;
        }
        SGTouch* touch = touchSlots[found->second];
        if (touch == nullptr)
        {
            return;
        }
        const SGPoint point = convertFramePoint(xs[i], ys[i]);
        touch->setTouchInfo(found->second, point.x, point.y);
        set->addObject(touch);
    }
    if (set->count() > 0 && m_touchDelegate != nullptr)
    {
        m_touchDelegate->touchesMoved(set.get(), nullptr);
    }
}

void SGEGLViewProtocol::collectEndedTouches(int count, const intptr_t ids[], const float xs[],
                                            const float ys[], bool isCancel)
{
    Retained<SGSet> set = newTouchSet();
    auto& table = touchIdTable();
    for (int i = 0; i < count; ++i)
    {
        auto found = table.find(ids[i]);
        if (found == table.end())
        {
            continue;
        }
        // Copied out because erasing the entry below invalidates found.
        const int slot = found->second;
        if (SGTouch* touch = touchSlots[slot])
        {
            const SGPoint point = convertFramePoint(xs[i], ys[i]);
            touch->setTouchInfo(slot, point.x, point.y);
            // Must come before freeSlot, which gives up the slot's reference; the set keeps the
            // touch alive for the delegate call. By the time the delegate runs, slot and id are
            // free again, so a touch that begins there can reuse them.
            set->addObject(touch);
        }
        freeSlot(slot);
        table.erase(found);
    }
    // Called even with an empty set; the touches nobody kept go with the set.
    if (m_touchDelegate == nullptr)
    {
        return;
    }
    if (isCancel)
    {
        m_touchDelegate->touchesCancelled(set.get(), nullptr);
    }
    else
    {
        m_touchDelegate->touchesEnded(set.get(), nullptr);
    }
}

void SGEGLViewProtocol::handleTouchesEnd(int count, const intptr_t ids[], const float xs[],
                                         const float ys[])
{
    collectEndedTouches(count, ids, xs, ys, false);
}

void SGEGLViewProtocol::handleTouchesCancel(int count, const intptr_t ids[], const float xs[],
                                            const float ys[])
{
    collectEndedTouches(count, ids, xs, ys, true);
}

// Drops the touches of the whole process, not just of this view, and tells no delegate. A later
// move or end for one of the old ids is treated as unknown.
void SGEGLViewProtocol::resetTouches()
{
    for (int slot = 0; slot < kMaxTouches; ++slot)
    {
        freeSlot(slot);
    }
    touchSlotMask = 0;
    touchIdTable().clear();
}

int SGEGLViewProtocol::getTouchCount()
{
    // Counts the ids that hold a slot, so touches dropped for lack of one are not included.
    return static_cast<int>(touchIdTable().size());
}

} // namespace engine2d
