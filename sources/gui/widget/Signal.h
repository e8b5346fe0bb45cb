#pragma once

#include "gui/widget/widget_events.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace gui
{

// A receiver of widget events in native code.
class ISlot
{
public:
    virtual ~ISlot() = default;
    virtual void invoke(const Event& event) = 0;
};

// Calls one member function of an object with a copy of the event.
template <typename T> class MethodSlot : public ISlot
{
public:
    using Method = void (T::*)(Event);

    MethodSlot(T* object, Method method) : m_object(object), m_method(method)
    {
    }

    void invoke(const Event& event) override
    {
        Event copy = event;
        (m_object->*m_method)(copy);
    }

    bool isFor(const void* object, Method method) const
    {
        return m_object == object && m_method == method;
    }

private:
    T* m_object;
    Method m_method;
};

// An ordered list of owned slots, invoked in the order they were connected.
class Signal
{
public:
    template <typename T> void connect(T* object, typename MethodSlot<T>::Method method)
    {
        m_slots.push_back(std::make_unique<MethodSlot<T>>(object, method));
    }

    void emit(const Event& event)
    {
        // A slot may connect more; only those present when the emit began run.
        const size_t count = m_slots.size();
        for (size_t i = 0; i < count && i < m_slots.size(); ++i)
        {
            m_slots[i]->invoke(event);
        }
    }

    void disconnect()
    {
        m_slots.clear();
    }

    // Every slot of the object's method.
    template <typename T> void disconnect(const T* object, typename MethodSlot<T>::Method method)
    {
        m_slots.erase(std::remove_if(m_slots.begin(), m_slots.end(),
                                     [object, method](const std::unique_ptr<ISlot>& slot)
                                     {
                                         const auto* methodSlot =
                                             dynamic_cast<const MethodSlot<T>*>(slot.get());
                                         return methodSlot != nullptr &&
                                                methodSlot->isFor(object, method);
                                     }),
                      m_slots.end());
    }

    template <typename T>
    bool isConnected(const T* object, typename MethodSlot<T>::Method method) const
    {
        for (const auto& slot : m_slots)
        {
            const auto* methodSlot = dynamic_cast<const MethodSlot<T>*>(slot.get());
            if (methodSlot != nullptr && methodSlot->isFor(object, method))
            {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::unique_ptr<ISlot>> m_slots;
};

} // namespace gui
