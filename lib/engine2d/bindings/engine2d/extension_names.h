#pragma once

// The extension classes go by their plain names in the package files, as the engine classes do.
namespace engine2d::extension
{
}

using namespace engine2d::extension;
