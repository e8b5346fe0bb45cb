/*
 * Holds the single shared pointer to the installed services; installing replaces it and deletes
 * nothing.
 */
#include "core/node/DirectorServices.h"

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

} // namespace engine2d
