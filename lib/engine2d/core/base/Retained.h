#pragma once

namespace engine2d
{

// Holds one reference on an engine object (any class with retain and release) for as long as
// it holds it. Setting retains the new object before releasing the old one, so setting the same
// object again is safe, and the old object's destructor already sees the new value.
template <typename T> class Retained
{
public:
    Retained() = default;

    // Takes over the reference the caller holds (an object made with new, or one the caller
    // retained) instead of adding one; the holder releases it.
    static Retained adopt(T* object)
    {
        Retained held;
        held.m_object = object;
        return held;
    }

    explicit Retained(T* object) : m_object(object)
    {
        if (m_object != nullptr)
        {
            m_object->retain();
        }
    }

    Retained(const Retained& other) : Retained(other.m_object)
    {
    }

    Retained& operator=(const Retained& other)
    {
        reset(other.m_object);
        return *this;
    }

    // Moves hand the reference over: no retain or release, and the source is left empty.
    Retained(Retained&& other) noexcept : m_object(other.m_object)
    {
        other.m_object = nullptr;
    }

    Retained& operator=(Retained&& other) noexcept
    {
        if (this != &other)
        {
            T* previous = m_object;
            m_object = other.m_object;
            other.m_object = nullptr;
            if (previous != nullptr)
            {
                previous->release();
            }
        }
        return *this;
    }

    ~Retained()
    {
        reset(nullptr);
    }

    void reset(T* object = nullptr)
    {
        if (object != nullptr)
        {
            object->retain();
        }
        T* previous = m_object;
        m_object = object;
        if (previous != nullptr)
        {
            previous->release();
        }
    }

    T* get() const
    {
        return m_object;
    }

    T* operator->() const
    {
        return m_object;
    }

    T& operator*() const
    {
        return *m_object;
    }

    explicit operator bool() const
    {
        return m_object != nullptr;
    }

private:
    T* m_object = nullptr;
};

} // namespace engine2d
