/*
 * Compares points, sizes and rects member by member with no tolerance, and prints them for failed
 * checks. The operators live in the namespace of their types, so gtest's templates find them by
 * argument-dependent lookup.
 */
#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"
#include "core/math/SGSize.h"

#include <ostream>

// Exact comparison and printing of the geometry values, so tests can EXPECT_EQ them.
namespace engine2d
{

inline bool operator==(const SGPoint& a, const SGPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

inline bool operator==(const SGSize& a, const SGSize& b)
{
    return a.width == b.width && a.height == b.height;
}

inline bool operator==(const SGRect& a, const SGRect& b)
{
    return a.origin == b.origin && a.size == b.size;
}

inline std::ostream& operator<<(std::ostream& out, const SGPoint& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

inline std::ostream& operator<<(std::ostream& out, const SGSize& s)
{
    return out << "(" << s.width << " x " << s.height << ")";
}

inline std::ostream& operator<<(std::ostream& out, const SGRect& r)
{
    // A rect at 1, 2 of 3 by 4 prints as "[(1, 2) (3 x 4)]".
    return out << "[" << r.origin << " " << r.size << "]";
}

} // namespace engine2d
