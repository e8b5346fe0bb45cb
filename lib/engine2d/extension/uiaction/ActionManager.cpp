/*
 * Files the animations of each UI file under its bare file name and plays, stops or drops them.
 * The two init methods build a fresh list of action objects from JSON or CSB, addActionObject
 * extends a list, and the lookup behind playActionByName walks it by animation name. The lists
 * live in one dictionary of arrays, which own the action objects. A process-wide instance is made
 * on demand by shareManager and torn down by purge.
 */
#include "extension/uiaction/ActionManager.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/uiaction/ActionObject.h"

#include <cstring>
#include <string>

namespace engine2d::extension
{

namespace
{

// Holds the reference that new created in shareManager; purge is what releases it.
ActionManager* s_sharedManager = nullptr;

// The file name without its folders: the actions of ui/main/Login.json go under Login.json.
std::string fileKey(const char* file)
{
    // Only "/" separates folders, and a name without one is used whole. Two files of the same name
    // in different folders therefore share one key.
    const char* slash = std::strrchr(file, '/');
    return slash != nullptr ? std::string(slash + 1) : std::string(file);
}

} // namespace

ActionManager::ActionManager() : m_actionLists(SGDictionary::create())
{
}

ActionManager::~ActionManager()
{
    // The class can also be constructed directly, so destroying another instance must leave the
    // shared pointer alone.
    if (s_sharedManager == this)
    {
        s_sharedManager = nullptr;
    }
    m_actionLists->removeAllObjects();
}

ActionManager* ActionManager::shareManager()
{
    if (s_sharedManager == nullptr)
    {
        s_sharedManager = new ActionManager();
    }
    return s_sharedManager;
}

void ActionManager::purge()
{
    if (s_sharedManager == nullptr)
    {
        return;
    }
    ActionManager* manager = s_sharedManager;
    // Cleared before the teardown, so a shareManager call made during it gets a new manager, not
    // the one being released.
    s_sharedManager = nullptr;
    // A playing object is held by the scheduler: stopped first, it goes with its list.
    manager->stopAll();
    manager->release();
}

void ActionManager::initWithDictionary(const char* file, const rapidjson::Value& root,
                                       SGObject* rootWidget)
{
    if (file == nullptr)
    {
        return;
    }
    // The list is filled completely before it is stored under the file's key, and an earlier list
    // stays in place until then.
    JsonHelper json;
    SGArray* actions = SGArray::create();
    const int actionCount = json.getArrayCount(root, "actionlist", 0);
    for (int i = 0; i < actionCount; ++i)
    {
        auto* action = new ActionObject();
        // The array retains the object when it is added, so the reference from new is handed to
        // the autorelease pool.
        action->autorelease();
        action->initWithDictionary(json.getSubDictAt(root, "actionlist", i), rootWidget);
        actions->addObject(action);
    }
    m_actionLists->setObject(actions, fileKey(file));
}

void ActionManager::initWithBinary(const char* file, SGObject* rootWidget,
                                   const CSBLoader& reader, const CSBNode& root)
{
    if (file == nullptr)
    {
        return;
    }
    SGArray* actions = SGArray::create();
    for (const CSBNode& child : CSBChildren(reader, root))
    {
        // Children with other names are skipped, and the break below ends the scan after the first
        // "actionlist", so a second one is not read.
        if (std::strcmp(child.getName(reader), "actionlist") != 0)
        {
            continue;
        }
        for (const CSBNode& element : CSBChildren(reader, child))
        {
            auto* action = new ActionObject();
            action->autorelease();
            action->initWithBinary(reader, element, rootWidget);
            actions->addObject(action);
        }
        break;
    }
    m_actionLists->setObject(actions, fileKey(file));
}

void ActionManager::addActionObject(const char* file, ActionObject* action)
{
    if (file == nullptr || action == nullptr)
    {
        return;
    }
    listOfFile(file)->addObject(action);
}

ActionObject* ActionManager::getActionByName(const char* file, const char* name)
{
    if (file == nullptr || name == nullptr)
    {
        return nullptr;
    }
    SGArray* actions = static_cast<SGArray*>(m_actionLists->objectForKey(std::string(file)));
    if (actions == nullptr)
    {
        return nullptr;
    }
    // Names need not be unique within a file; the earliest in file order wins.
    for (SGObject* object : *actions)
    {
        auto* action = static_cast<ActionObject*>(object);
        if (std::strcmp(action->getName(), name) == 0)
        {
            return action;
        }
    }
    return nullptr;
}

ActionObject* ActionManager::playActionByName(const char* file, const char* name)
{
    ActionObject* action = getActionByName(file, name);
    if (action != nullptr)
    {
        action->play();
    }
    return action;
}

void ActionManager::releaseActions()
{
    m_actionLists->removeAllObjects();
}

void ActionManager::stopAll()
{
    // The objects stay in their lists after stopping, so they can be played again.
    for (const auto& element : *m_actionLists)
    {
        for (SGObject* action : *static_cast<SGArray*>(element.getObject()))
        {
            static_cast<ActionObject*>(action)->stop();
        }
    }
}

// Used for adding only: a lookup through it would leave an empty list behind for each unknown
// file.
SGArray* ActionManager::listOfFile(const char* file)
{
    const std::string key = fileKey(file);
    auto* actions = static_cast<SGArray*>(m_actionLists->objectForKey(key));
    if (actions == nullptr)
    {
        actions = SGArray::create();
        m_actionLists->setObject(actions, key);
    }
    return actions;
}

} // namespace engine2d::extension
