#pragma once

// Included at the top of the generated Engine2d module: the engine classes it binds under
// their Lua names, and the helpers the generated code calls.

#include "core/actions/SGAction.h"
#include "core/actions/SGActionInterval.h"
#include "core/actions/SGActionManager.h"
#include "core/actions/SGAnimate.h"
#include "core/actions/SGFiniteTimeAction.h"
#include "core/actions/SGFollow.h"
#include "core/actions/SGScaleTo.h"
#include "core/actions/SGSpeed.h"
#include "core/base/SGArray.h"
#include "core/base/SGBool.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGDouble.h"
#include "core/base/SGFloat.h"
#include "core/base/SGInteger.h"
#include "core/base/SGObject.h"
#include "core/base/SGPointArray.h"
#include "core/base/SGSet.h"
#include "core/base/SGString.h"
#include "core/base/TypeInfo.h"
#include "core/config/SGCamera.h"
#include "core/config/SGConfiguration.h"
#include "core/director/SGDirector.h"
#include "core/input/SGKeypadDispatcher.h"
#include "core/layers/SGBlendProtocol.h"
#include "core/layers/SGLayer.h"
#include "core/layers/SGLayerColor.h"
#include "core/layers/SGLayerGradient.h"
#include "core/layers/SGLayerMultiplex.h"
#include "core/layers/SGScene.h"
#include "core/layers/SGTransitionScene.h"
#include "core/log/SGLog.h"
#include "core/math/SGAffineTransform.h"
#include "core/math/geometry_text.h"
#include "core/node/SGComponent.h"
#include "core/node/SGComponentContainer.h"
#include "core/node/SGNode.h"
#include "core/notification/SGNotificationCenter.h"
#include "core/platform/SGAccelerometer.h"
#include "core/platform/SGApplication.h"
#include "core/platform/SGDevice.h"
#include "core/platform/SGFileUtils.h"
#include "core/platform/SGImage.h"
#include "core/platform/SGMessageBox.h"
#include "core/platform/SGTime.h"
#include "core/platform/SGUserDefault.h"
#include "core/platform/linux/SGEGLView.h"
#include "core/scheduler/SGScheduler.h"
#include "core/script/SGScriptEventDispatcher.h"
#include "core/shaders/SGGLProgram.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGAnimationCache.h"
#include "core/sprite_frames/SGAnimationFrame.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"
#include "core/textures/SGTextureCache.h"
#include "core/touch/SGTouch.h"
#include "core/touch/SGTouchDispatcher.h"
#include "scripting/lua/bindings/class_table_runtime.h"
#include "scripting/lua/bindings/engine_object_push.h"
#include "scripting/lua/bindings/sprite_functions.h"
#include "scripting/lua/bindings/value_functions.h"
#include "scripting/lua/lua_number_conversion.h"
#include "scripting/lua/tolua_fix.h"

#include <typeinfo>

using namespace engine2d;

// A Lua function argument reaches the engine as its handler id.
typedef int LUA_FUNCTION;

// Every type registered with a native type records its Lua name under the type's hash, so
// engine objects are pushed under the Lua type of their dynamic class.
#define Mtolua_typeid(L, TI, T) toluafix_register_type_name(engine2d::hashTypeInfoName(TI), T)
