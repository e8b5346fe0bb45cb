/*
 * Keeps the one pointer through which lower layers reach the director, and gives the optional
 * services harmless defaults, so an implementation must supply only the pure virtual getters. An
 * installed object must be uninstalled before it is destroyed.
 */
#include "core/director_services/DirectorServices.h"

namespace engine2d
{

namespace
{
DirectorServices* installedServices = nullptr;
} // namespace

DirectorServices* DirectorServices::current()
{
    return installedServices;
}

void DirectorServices::install(DirectorServices* services)
{
    installedServices = services;
}

SGPoint DirectorServices::convertToGL(const SGPoint& point)
{
    return point;
}

void DirectorServices::onViewResolutionChanged(SGEGLViewProtocol* view)
{
}

void DirectorServices::applyConfigurationDefaults()
{
}

void DirectorServices::frameTick()
{
}

void DirectorServices::pause()
{
}

void DirectorServices::resume()
{
}

void DirectorServices::end()
{
}

SGKeypadDispatcher* DirectorServices::getKeypadDispatcher()
{
    return nullptr;
}

} // namespace engine2d
