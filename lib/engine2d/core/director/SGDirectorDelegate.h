#pragma once

namespace engine2d
{

// Sets up the projection when the director's projection is kSGDirectorProjectionCustom.
class SGDirectorDelegate
{
public:
    virtual ~SGDirectorDelegate() = default;

    virtual void updateProjection() = 0;
};

} // namespace engine2d
