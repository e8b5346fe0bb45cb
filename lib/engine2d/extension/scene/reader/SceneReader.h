#pragma once

#include "extension/uiaction/WeakNodeReference.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace engine2d
{
class SGNode;
} // namespace engine2d

namespace engine2d::extension
{

class CSBLoader;
struct CSBNode;

// Reads Studio scene files (JSON, or the same data in CSB) into trees of game objects: nodes
// with their components attached and their children built depth first; hands the scene's
// triggers to the trigger manager; finds nodes of the last scene read by tag. It does not keep
// the scene alive: the last root is watched, and a freed scene is simply forgotten. Main
// thread only.
class SceneReader
{
public:
    // Game objects nested deeper are left out, so a malformed file cannot exhaust the stack.
    static constexpr int kMaxDepth = 256;

    // Registers the scene components with the object factory.
    SceneReader();
    virtual ~SceneReader();

    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    // Created on first use; purge deletes it.
    static SceneReader* sharedSceneReader();
    static const char* sceneReaderVersion();

    // The root of the new scene (autoreleased), or null. The extension (".json" or ".csb", in
    // any letter case) picks the form; another one is refused with a log line. In a non-zero
    // attach mode a game object with a render component is that component's display node
    // itself; in mode 0 the display is shown under a plain node.
    SGNode* createNodeWithSceneFile(const std::string& fileName, int attachMode = 0);

    // A node of the last scene read with the tag, depth first in child order; null when there
    // is none or the scene was freed.
    SGNode* getNodeByTag(int tag) const;

    // Forgets the JSON reader, the trigger manager, the audio engine and the shared reader.
    static void purge();

private:
    struct Components;

    SGNode* readJsonScene(const std::string& fullPath);
    SGNode* readCsbScene(const std::string& fullPath);

    SGNode* buildJsonObject(const rapidjson::Value& entry, SGNode* parent, int depth);
    SGNode* buildCsbObject(const CSBLoader& document, const CSBNode& entry, SGNode* parent,
                           int depth);
    // The node that the game object becomes under the parent, added to it.
    SGNode* attachObject(Components& components, SGNode* parent) const;

    WeakNodeReference m_root;
    int m_attachMode = 0;
};

} // namespace engine2d::extension
