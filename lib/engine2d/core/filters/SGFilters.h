#pragma once

// The filter catalogue and the filtered sprites, in one include.
#include "core/filters/SGBlurFilters.h"
#include "core/filters/SGColorFilters.h"
#include "core/filters/SGDropShadowFilter.h"
#include "core/filters/SGFilter.h"
#include "core/filters/SGFilteredSprite.h"
#include "core/filters/SGFilteredSpriteWithMulti.h"
#include "core/filters/SGFilteredSpriteWithOne.h"
#include "core/filters/SGMaskFilter.h"
#include "core/filters/SGSharpenFilter.h"
#include "core/filters/SGSingleFloatParamFilter.h"
