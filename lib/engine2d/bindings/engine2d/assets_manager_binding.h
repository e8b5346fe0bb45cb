#pragma once

// The generated units name the asset updater without its namespace.
#include "extension/assets_manager/AssetsManager.h"

using engine2d::extension::AssetsManager;
