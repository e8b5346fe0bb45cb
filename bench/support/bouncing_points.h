#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine2d_bench
{

// Points thrown about a width × height field under gravity, bouncing off its sides and
// floor: the motion of the sprite benchmarks, the same every run (a fixed-seed generator)
// whatever draws the points.
class BouncingPoints
{
public:
    BouncingPoints(int count, float width, float height) : m_width(width)
    {
        m_points.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            m_points.push_back(Point{next() * width, next() * height, next() * 10.0f,
                                     next() * 10.0f - 5.0f});
        }
    }

    void move()
    {
        constexpr float kGravity = 0.5f;
        for (Point& point : m_points)
        {
            point.x += point.speedX;
            point.y -= point.speedY;
            point.speedY += kGravity;
            if (point.x > m_width || point.x < 0.0f)
            {
                point.speedX = -point.speedX;
                point.x = std::clamp(point.x, 0.0f, m_width);
            }
            if (point.y < 0.0f)
            {
                point.speedY = -0.85f * point.speedY;
                point.y = 0.0f;
                if (next() > 0.5f)
                {
                    point.speedY -= next() * 6.0f;
                }
            }
        }
    }

    size_t size() const
    {
        return m_points.size();
    }
    float x(size_t i) const
    {
        return m_points[i].x;
    }
    float y(size_t i) const
    {
        return m_points[i].y;
    }

private:
    struct Point
    {
        float x;
        float y;
        float speedX;
        float speedY;
    };

    // A linear congruential generator over [0, 1).
    float next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 24);
    }

    float m_width;
    std::vector<Point> m_points;
    uint32_t m_state = 12345u;
};

} // namespace engine2d_bench
