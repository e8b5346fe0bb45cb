#pragma once

namespace engine2d::extension
{

// Easing types in the numbering of the armature data.
enum SGTweenType
{
    EASE_CUSTOM_BEZIER = -1,
    EASE_LINEAR = 0,
    EASE_SINE_IN = 1,
    EASE_SINE_OUT,
    EASE_SINE_IN_OUT,
    EASE_QUAD_IN,
    EASE_QUAD_OUT,
    EASE_QUAD_IN_OUT,
    EASE_CUBIC_IN,
    EASE_CUBIC_OUT,
    EASE_CUBIC_IN_OUT,
    EASE_QUART_IN,
    EASE_QUART_OUT,
    EASE_QUART_IN_OUT,
    EASE_QUINT_IN,
    EASE_QUINT_OUT,
    EASE_QUINT_IN_OUT,
    EASE_EXPO_IN,
    EASE_EXPO_OUT,
    EASE_EXPO_IN_OUT,
    EASE_CIRC_IN,
    EASE_CIRC_OUT,
    EASE_CIRC_IN_OUT,
    EASE_ELASTIC_IN,
    EASE_ELASTIC_OUT,
    EASE_ELASTIC_IN_OUT,
    EASE_BACK_IN,
    EASE_BACK_OUT,
    EASE_BACK_IN_OUT,
    EASE_BOUNCE_IN,
    EASE_BOUNCE_OUT,
    EASE_BOUNCE_IN_OUT,
    // Not an easing: as an argument of play it means the movement's own easing.
    EASE_FROM_DATA = 10000,
};

// The easing curves of armature tracks. Pure: any thread.
class SGTweenEasing
{
public:
    // Maps the progress t (0..1) within a key-frame interval by the easing type, with the
    // start frame's easing parameters (paramCount of them; params may be null). The custom
    // Bézier reads the y values of its four control points and is linear with fewer than 8
    // parameters; the elastic types take their period from the first parameter (0.3 when there
    // is none or it is 0; 0.45 for a 0 in-out period). Types outside -1..30 ease as sine
    // in-out.
    static float ease(float t, int type, const float* params, int paramCount);
};

} // namespace engine2d::extension
