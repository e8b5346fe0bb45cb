# The sanitized test build compiles each target's sources in batches of eight, one unit per
# batch: the headers and the template code they instantiate (the test framework's above all) are
# then compiled once per batch rather than once per file, which more than halves the build's
# CPU time. Other builds compile file by file unless CMAKE_UNITY_BUILD is given; so does the
# test build with -DCMAKE_UNITY_BUILD=OFF, for a short edit-compile loop on one file.
#
# Batching must not change what a file means: a name a file keeps to itself (an anonymous
# namespace, a static) meets the same name of the files before it in its batch. Where two
# definitions clash the compiler says so (a redefinition, an ambiguous call); such files keep
# their own unit, listed below, as do the targets where nearly every file defines the same
# internal names.
if(NOT DEFINED CMAKE_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ${ENGINE2D_SANITIZE})
endif()
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
# Included into a batch unit, a source file counts as a header to the compiler, which then warns
# about each class of the file (a test fixture, a test) built on a type of its anonymous
# namespace; in a file of its own that is no fault, and file-by-file builds still check it.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# Script modules with a function table per file, readers with property rows per file.
set(ENGINE2D_FILE_BY_FILE_TARGETS
    engine2d_extra_lua engine2d_physics_lua engine2d_lua_extensions app_lua
    engine2d_ui_reader engine2d_scene_components)

# Pairs of target and source (from the repository root) compiled on their own.
set(ENGINE2D_OWN_UNIT_SOURCES
    engine2d_base lib/engine2d/core/base/value_array.cpp
    engine2d_platform lib/engine2d/core/image/codecs/png_encoder.cpp
    engine2d_platform lib/engine2d/core/image/codecs/tiff_decoder.cpp
    engine2d_platform lib/engine2d/core/user_default/SGUserDefault.cpp
    engine2d_scene lib/engine2d/core/input/SGKeypadDispatcher.cpp
    engine2d_render lib/engine2d/core/grid_nodes/SGTiledGridEffects.cpp
    engine2d_render lib/engine2d/core/particle_nodes/SGParticleSystemQuad.cpp
    engine2d_render lib/engine2d/core/sprite_frames/SGAnimationCache.cpp
    engine2d_render lib/engine2d/core/sprite_nodes/SGSpriteBatchNode.cpp
    engine2d_sound lib/engine2d/sound/linux/SndfileStream.cpp
    engine2d_edit_box lib/engine2d/extension/edit_box/SGEditBoxImplLinux.cpp
    engine2d_editor_format lib/engine2d/extension/editor_format/ObjectFactory.cpp
    engine2d_armature lib/engine2d/extension/armature/SGSpriteFrameLoader.cpp
    engine2d_armature lib/engine2d/extension/armature/ArmatureJsonDecoder.cpp
    engine2d_armature lib/engine2d/extension/armature/SGDataReaderHelper.cpp
    engine2d_timeline lib/engine2d/extension/timeline/ActionTimelineCache.cpp
    engine2d_timeline lib/engine2d/extension/timeline/NodeReader.cpp
    engine2d_scene_reader lib/engine2d/extension/scene/reader/TriggerObj.cpp
    engine2d_gui_reader lib/engine2d/extension/reader/gui/WidgetPropertiesReader0250.cpp
    effects sources/effects/picani/CPicAniCache.cpp
    gui sources/gui/editbox/EditBoxDelegate.cpp
    net_lua sources/net/lua/netio_session_lua.cpp
    webserver tools/webserver/LoopbackWebSocketServer.cpp
    engine2d_core_tests tests/lib/engine2d/core/sprite_nodes/SGSpriteBatchNode_test.cpp
    engine2d_core_tests tests/lib/engine2d/core/support/framed_xxtea_test.cpp
    engine2d_core_tests tests/lib/engine2d/core/math/SGPoint_test.cpp
    engine2d_core_tests tests/lib/engine2d/core/support/zip_utils_test.cpp
    engine2d_core_tests tests/lib/engine2d/core/platform/linux/run_application_test.cpp
    engine2d_sgb_tests tests/lib/engine2d/extension/sgb/loaders/sgb_document_draw_test.cpp
    engine2d_sgb_tests tests/lib/engine2d/extension/sgb/reader/SGBReader_test.cpp
    launch_tests tests/sources/launch/game_client_use_test.cpp)

# Runs when the top-level CMakeLists.txt has been read, so every target exists.
function(_engine2d_apply_unity_exceptions)
    foreach(target IN LISTS ENGINE2D_FILE_BY_FILE_TARGETS)
        if(TARGET ${target})
            set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
        endif()
    endforeach()
    set(pairs ${ENGINE2D_OWN_UNIT_SOURCES})
    while(pairs)
        list(POP_FRONT pairs target source)
        if(TARGET ${target})
            set_source_files_properties(${CMAKE_SOURCE_DIR}/${source} TARGET_DIRECTORY ${target}
                                        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endwhile()
endfunction()

cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _engine2d_apply_unity_exceptions)
