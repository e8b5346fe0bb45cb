#pragma once

#include <cstddef>

namespace engine2d
{

// A read-only view of a constant array of registration entries (functions, constants), so
// one signature takes a static array or a member of a table of classes. The array must
// outlive the view.
template <typename Entry> class EntryList
{
public:
    constexpr EntryList() = default;
    template <size_t N>
    constexpr EntryList(const Entry (&entries)[N]) : m_begin(entries), m_size(N)
    {
    }

    constexpr const Entry* begin() const
    {
        return m_begin;
    }
    constexpr const Entry* end() const
    {
        return m_begin + m_size;
    }
    constexpr size_t size() const
    {
        return m_size;
    }

private:
    const Entry* m_begin = nullptr;
    size_t m_size = 0;
};

} // namespace engine2d
