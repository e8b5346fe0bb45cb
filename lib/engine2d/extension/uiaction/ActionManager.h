#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

#include <rapidjson/document.h>

namespace engine2d
{
class SGArray;
class SGDictionary;
} // namespace engine2d

namespace engine2d::extension
{

class ActionObject;
class CSBLoader;
struct CSBNode;

// Keeps the UI animations of every UI file read: per file name (the text after the path's last
// "/"), the file's action objects in file order. The UI readers file them here; scripts play
// them by file name and animation name. Main thread only.
class ActionManager : public SGObject
{
public:
    ActionManager();
    // Clears the shared manager when it is this one.
    ~ActionManager() override;

    // The shared manager, made on first use.
    static ActionManager* shareManager();
    // Stops every animation of the shared manager, then gives it up; the next shareManager
    // makes a new, empty one.
    static void purge();

    // Reads the "actionlist" of a file's "animation" section (root) into a new list for the
    // file, replacing an earlier list of the same file name; widgets are found under
    // rootWidget. A section without "actionlist" stores an empty list.
    void initWithDictionary(const char* file, const rapidjson::Value& root, SGObject* rootWidget);
    // The same from a CSB node, whose first "actionlist" child holds the action objects.
    void initWithBinary(const char* file, SGObject* rootWidget, const CSBLoader& reader,
                        const CSBNode& root);

    // Appends an action object (retained) to the list of the file, made when it has none. A
    // null object or file is ignored.
    void addActionObject(const char* file, ActionObject* action);

    // The first action object of that name in the list stored under file, which is compared
    // as given (a path with folders finds nothing); null when there is none.
    ActionObject* getActionByName(const char* file, const char* name);
    // getActionByName, then play on what it found.
    ActionObject* playActionByName(const char* file, const char* name);

    // Forgets every file's list (a playing object stays alive until it is stopped).
    void releaseActions();
    // Stops every action object of every file.
    void stopAll();

private:
    // The list stored under the file's name, made when there is none.
    SGArray* listOfFile(const char* file);

    Retained<SGDictionary> m_actionLists;
};

} // namespace engine2d::extension
