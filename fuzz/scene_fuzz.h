/*
 * Runs one input through the scene reader twice, for fuzz targets that differ only in the file
 * suffix. The input goes to a file first, because the reader takes a path. The first pass has no
 * script engine set by this code; the second sets a stub whose handlers do nothing, so that
 * triggers take the script route to the sink. Afterwards the engine, the trigger manager, the
 * autorelease pools and the file are cleared away, since the process goes on to the next input.
 */
#pragma once

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/file_utils/SGFileUtils.h"
#include "extension/scene/reader/SceneReader.h"
#include "extension/scene/reader/TriggerMng.h"
#include "input_file.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// A script engine that does nothing: while it is set, scenes hand their trigger lists to the
// script configuration sink.
class ConfigOnlyScriptEngine : public engine2d::SGScriptEngineProtocol
{
public:
    void removeScriptObject(engine2d::SGObject*) override
    {
    }
    int getScriptType() override
    {
        return engine2d::kScriptTypeLua;
    }
    void removeScriptHandler(int) override
    {
    }
    int copyScriptHandler(int) override
    {
        return -1;
    }
    int handleNodeEvent(engine2d::SGNode*, int) override
    {
        return 0;
    }
    int handleFrameEvent(engine2d::SGNode*, float) override
    {
        return 0;
    }
    int handleTouchEvent(engine2d::SGNode*, int, engine2d::SGTouch*, int) override
    {
        return 0;
    }
    int handleTouchesEvent(engine2d::SGNode*, int, engine2d::SGSet*, int) override
    {
        return 0;
    }
    int handleKeypadEvent(engine2d::SGLayer*, int) override
    {
        return 0;
    }
    int handleAccelerometerEvent(engine2d::SGLayer*, engine2d::SGAcceleration*) override
    {
        return 0;
    }
    int handleNotificationEvent(engine2d::SGNotificationCenter*, int, const char*,
                                engine2d::SGObject*) override
    {
        return 0;
    }
    int handleMenuClickedEvent(engine2d::SGMenuItem*) override
    {
        return 0;
    }
    int handleCallFuncActionEvent(int, engine2d::SGNode*) override
    {
        return 0;
    }
    int handleSchedulerEvent(int, float, engine2d::SGNode*) override
    {
        return 0;
    }
    int handleGenericEvent(int, const char*, engine2d::SGObject*, const char*) override
    {
        return 0;
    }
};

// Reads the input as a scene file with the suffix, in attach modes 0 and 1, its triggers
// built natively and then handed to a script engine, finding nodes by tag in between.
inline bool takeConfig(int, const char* text)
{
    // Accepts any text but an empty one. The first byte is read without a check, so the text must
    // not be null.
    return text[0] != 0;
}

inline int readSceneInput(const char* suffix, const uint8_t* data, size_t size)
{
    using engine2d::extension::SceneReader;
    engine2d::extension::TriggerMng::setScriptConfigSink(takeConfig);
    const std::string path = writeInputFile(suffix, data, size);
    if (path.empty())
    {
        // Leaving here needs no cleanup of the engine, as none has been set yet.
        return 0;
    }
    for (int attachMode : {0, 1})
    {
        // Mode 0 has to come first: once the engine is set it stays set until after the loop.
        if (attachMode == 1)
        {
            engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(
                new ConfigOnlyScriptEngine());
        }
        SceneReader* reader = SceneReader::sharedSceneReader();
        reader->createNodeWithSceneFile(path, attachMode);
        reader->getNodeByTag(3);
        reader->getNodeByTag(-1);
    }
    // Without this reset the next input's mode 0 pass would still find the script engine from this
    // one.
    engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
    engine2d::extension::TriggerMng::destroyInstance();
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
    // The file is removed only after both passes, as each of them reads it by path.
    std::remove(path.c_str());
    return 0;
}
