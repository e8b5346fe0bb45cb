/*
 * Connects engine events to Lua handlers through one shared engine that owns an SGLuaStack. Node,
 * frame and menu events look up their handlers in the target's listener list through
 * forEachLiveListener, while the other event methods are given a handler number directly. In both
 * cases the arguments are pushed in order and the call names how many there are, so pushes and
 * count must agree. A LuaStackTopScope around these calls keeps leftovers from piling up on the
 * Lua stack. The remaining methods mostly pass straight on to the stack object.
 */
#include "scripting/lua/SGLuaEngine.h"

#include "core/base/SGArray.h"
#include "core/base/SGBool.h"
#include "core/base/SGDouble.h"
#include "core/base/SGFloat.h"
#include "core/base/SGInteger.h"
#include "core/base/SGString.h"
#include "core/file_utils/CQHelperFunc.h"
#include "core/menu_nodes/SGMenuItem.h"
#include "core/node/SGNode.h"
#include "core/script/SGScriptHandlePair.h"
#include "scripting/lua/SGLuaStack.h"

#include <lua.hpp>

namespace engine2d
{

namespace
{

SGLuaEngine* sharedLuaEngine = nullptr;

// Data read by CQHelperFunc goes through the sign check of the engine's stack.
bool decodeWithEngineStack(ByteBuffer& data)
{
    // CQHelperFunc holds this as a plain function pointer, so the engine is found through the
    // shared pointer; without an engine or stack the data is refused.
    if (sharedLuaEngine == nullptr || sharedLuaEngine->getLuaStack() == nullptr)
    {
        return false;
    }
    return sharedLuaEngine->getLuaStack()->decryptSignedData(data);
}

// Indexed by event kind, so the order must follow the constants from kNodeOnEnter to
// kNodeOnCleanup that bound the check in handleNodeEvent.
const char* const kNodeEventNames[] = {"enter", "exit", "enterTransitionFinish",
                                       "exitTransitionStart", "cleanup"};

} // namespace

// Creates the engine on first use. If init fails, nothing is kept and null is returned, so the
// next call tries again. The pointer is set before the decoder is installed because the decoder
// reads it.
SGLuaEngine* SGLuaEngine::sharedEngine()
{
    if (sharedLuaEngine == nullptr)
    {
        auto* engine = new SGLuaEngine();
        if (!engine->init())
        {
            delete engine;
            return nullptr;
        }
        sharedLuaEngine = engine;
        CQHelperFunc::setSignedDataDecoder(decodeWithEngineStack);
    }
    return sharedLuaEngine;
}

// The other methods use m_stack without a check, so an engine whose init returned false must not
// be used; sharedEngine deletes it.
bool SGLuaEngine::init()
{
    m_stack.reset(SGLuaStack::create());
    return static_cast<bool>(m_stack);
}

SGLuaEngine::~SGLuaEngine()
{
    // Only the shared engine unhooks the decoder. This body runs before m_stack is destroyed, so
    // the decoder cannot reach a stack that is already gone.
    if (sharedLuaEngine == this)
    {
        sharedLuaEngine = nullptr;
        CQHelperFunc::setSignedDataDecoder(nullptr);
    }
}

SGLuaStack* SGLuaEngine::getLuaStack() const
{
    return m_stack.get();
}

int SGLuaEngine::getScriptType()
{
    return kScriptTypeLua;
}

void SGLuaEngine::removeScriptObject(SGObject* object)
{
    m_stack->removeScriptObject(object);
}

void SGLuaEngine::removeScriptHandler(int handler)
{
    m_stack->removeScriptHandler(handler);
}

int SGLuaEngine::copyScriptHandler(int handler)
{
    // Called in the middle of bound calls (an action copied from a script): the stack holds
    // the call's arguments and results, so it is left as found.
    return m_stack->copyScriptHandler(handler);
}

int SGLuaEngine::runString(const char* source)
{
    const LuaStackTopScope keepTop(*m_stack);
    return m_stack->runString(source);
}

int SGLuaEngine::runScriptFile(const char* fileName)
{
    const LuaStackTopScope keepTop(*m_stack);
    return m_stack->runScriptFile(fileName);
}

int SGLuaEngine::runGlobalFunction(const char* name, int argumentCount)
{
    // The caller has already pushed the arguments, so the scope is told their number, unlike in
    // runString, where nothing is on the stack beforehand.
    const LuaStackTopScope keepTop(*m_stack, argumentCount);
    return m_stack->runGlobalFunction(name, argumentCount);
}

void SGLuaEngine::forEachLiveListener(SGScriptEventDispatcher* target, int eventType,
                                      const std::function<void(SGScriptHandlePair&)>& visit)
{
    SGArray* listeners = target != nullptr ? target->getListeners() : nullptr;
    if (listeners == nullptr)
    {
        return;
    }
    // A handler may release the target; the walk keeps it alive. Listeners a handler adds
    // land after the count taken here, and removed ones are only marked.
    Retained<SGScriptEventDispatcher> keepAlive(target);
    // Runs from the newest listener to the oldest: a count of 3 visits 2, 1, 0, and a count of 0
    // visits nothing. The removed flag is read just before each visit, so a listener removed by an
    // earlier handler in the same walk is skipped.
    for (unsigned int i = listeners->count(); i-- > 0;)
    {
        auto* pair = static_cast<SGScriptHandlePair*>(listeners->objectAtIndex(i));
        if (!pair->isRemoved() && pair->getEvent() == eventType)
        {
            // One scope per listener clears what its call leaves before the next one pushes
            // arguments.
            const LuaStackTopScope keepTop(*m_stack);
            visit(*pair);
        }
    }
}

void SGLuaEngine::callListenersWithTable(SGScriptEventDispatcher* target, int eventType,
                                         const SGLuaValueDict& table)
{
    forEachLiveListener(target, eventType,
                        [this, &table](SGScriptHandlePair& pair)
                        {
                            // Each handler gets a table of its own, so what one handler changes in
                            // it never reaches the next.
                            m_stack->pushSGLuaValueDict(table);
                            m_stack->callFunctionByHandler(pair.getHandler(), 1);
                        });
}

int SGLuaEngine::handleNodeEvent(SGNode* node, int kind)
{
    // The range check protects the lookup in kNodeEventNames. Listeners get a table with a single
    // field, such as name = "enter".
    if (node == nullptr || kind < kNodeOnEnter || kind > kNodeOnCleanup)
    {
        return 0;
    }
    callListenersWithTable(node, NODE_EVENT,
                           {{"name", SGLuaValue::makeString(kNodeEventNames[kind])}});
    return 0;
}

int SGLuaEngine::handleFrameEvent(SGNode* node, float seconds)
{
    // The handler gets the seconds as a bare number, not in a table. A null node has no listeners,
    // so nothing is called.
    forEachLiveListener(node, NODE_ENTER_FRAME_EVENT,
                        [this, seconds](SGScriptHandlePair& pair)
                        {
                            m_stack->pushFloat(seconds);
                            m_stack->callFunctionByHandler(pair.getHandler(), 1);
                        });
    return 0;
}

int SGLuaEngine::handleMenuClickedEvent(SGMenuItem* item)
{
    forEachLiveListener(item, MENU_ITEM_CLICKED_EVENT,
                        [this, item](SGScriptHandlePair& pair)
                        {
                            // The handler receives the tag first and the item second. The item can
                            // be read for later listeners even if an earlier one released it,
                            // because forEachLiveListener holds it during the walk.
                            m_stack->pushInt(item->getTag());
                            m_stack->pushSGObject(item, "SGMenuItem");
                            m_stack->callFunctionByHandler(pair.getHandler(), 2);
                        });
    return 0;
}

int SGLuaEngine::handleNotificationEvent(SGNotificationCenter* centre, int handler,
                                         const char* name, SGObject* object)
{
    if (handler == 0)
    {
        return 0;
    }
    const LuaStackTopScope keepTop(*m_stack);
    // Push order is parameter order: the script function receives the name, then the object.
    m_stack->pushString(name);
    m_stack->pushSGObject(object, "SGObject");
    return m_stack->callFunctionByHandler(handler, 2);
}

int SGLuaEngine::handleCallFuncActionEvent(int handler, SGNode* node)
{
    if (handler == 0)
    {
        return 0;
    }
    const LuaStackTopScope keepTop(*m_stack);
    int argumentCount = 0;
    // Without a node the handler is called with no arguments at all, not with a nil.
    if (node != nullptr)
    {
        m_stack->pushSGObject(node, "SGNode");
        argumentCount = 1;
    }
    return m_stack->callFunctionByHandler(handler, argumentCount);
}

int SGLuaEngine::handleSchedulerEvent(int handler, float seconds, SGNode* node)
{
    if (handler == 0)
    {
        return 0;
    }
    const LuaStackTopScope keepTop(*m_stack);
    m_stack->pushFloat(seconds);
    return m_stack->callFunctionByHandler(handler, 1);
}

int SGLuaEngine::handleGenericEvent(int handler, const char* eventName, SGObject* object,
                                    const char* typeName)
{
    const LuaStackTopScope keepTop(*m_stack);
    m_stack->pushString(eventName);
    int argumentCount = 1;
    if (object != nullptr)
    {
        m_stack->pushSGObject(object, typeName != nullptr ? typeName : "SGObject");
        argumentCount = 2;
    }
    return m_stack->callFunctionByHandler(handler, argumentCount);
}

int SGLuaEngine::handleEventWithArguments(int handler, SGArray* arguments)
{
    // A missing array means the handler is not called, whereas an empty one calls it with no
    // arguments.
    if (arguments == nullptr)
    {
        return 0;
    }
    const LuaStackTopScope keepTop(*m_stack);
    int argumentCount = 0;
    for (unsigned int i = 0; i < arguments->count(); ++i)
    {
        SGObject* element = arguments->objectAtIndex(i);
        // Null elements are left out and not counted, so later arguments move up: an integer, a
        // null and a string arrive as two arguments.
        if (element == nullptr)
        {
            continue;
        }
        if (auto* integer = dynamic_cast<SGInteger*>(element))
        {
            m_stack->pushInt(integer->getValue());
        }
        else if (auto* text = dynamic_cast<SGString*>(element))
        {
            // Passing the size keeps zero bytes inside the string.
            m_stack->pushLString(text->getString().data(), text->getString().size());
        }
        else if (auto* real = dynamic_cast<SGDouble*>(element))
        {
            m_stack->pushFloat(static_cast<float>(real->getValue()));
        }
        else if (auto* single = dynamic_cast<SGFloat*>(element))
        {
            m_stack->pushFloat(single->getValue());
        }
        else if (auto* boolean = dynamic_cast<SGBool*>(element))
        {
            m_stack->pushBoolean(boolean->getValue());
        }
        else
        {
            // Objects that are none of the value classes above reach the script as objects, not as
            // plain values.
            m_stack->pushSGObject(element, "SGObject");
        }
        ++argumentCount;
    }
    return m_stack->callFunctionByHandler(handler, argumentCount);
}

int SGLuaEngine::reportScriptAssert(const char* message)
{
    // Inside a script call this raises and never returns; outside one it touches nothing.
    return m_stack->reportAssert(message);
}

bool SGLuaEngine::parseConfig(int kind, const char* text)
{
    lua_State* L = m_stack->getLuaState();
    lua_pushstring(L, "__onParseConfig");
    // The raw lookup bypasses a metatable on the global table, so an undefined function simply
    // gives nil and the method returns false.
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_isfunction(L, -1))
    {
        lua_pop(L, 1);
        return false;
    }
    m_stack->pushInt(kind);
    m_stack->pushString(text);
    return m_stack->callFunction(2) != 0;
}

void SGLuaEngine::addScriptSearchPath(const char* folder)
{
    m_stack->addScriptSearchPath(folder);
}

void SGLuaEngine::addLuaLoader(lua_CFunction loader)
{
    m_stack->addLuaLoader(loader);
}

int SGLuaEngine::handleTableViewEvent(int kind, int handler, SGObject* tableView, SGObject* cell,
                                      int index, SGArray* results)
{
    // Kinds 0 to 8 are accepted and decide the arguments below: 0 and 1 pass the view alone, 2 to
    // 5 add the cell, 6 and 7 add the index, and 8 passes the view alone again but collects a
    // result.
    if (tableView == nullptr || handler == 0 || kind < 0 || kind > 8)
    {
        return 0;
    }
    const LuaStackTopScope keepTop(*m_stack);
    m_stack->pushSGObject(tableView, "SGTableView");
    int result = 0;
    if (kind <= 1)
    {
        result = m_stack->callFunctionByHandler(handler, 1);
    }
    else if (kind <= 5)
    {
        m_stack->pushSGObject(cell, "SGTableViewCell");
        result = m_stack->callFunctionByHandler(handler, 2);
    }
    else if (kind <= 7)
    {
        m_stack->pushInt(index);
        // Both kinds push the view and the index, two arguments. Kind 6 asks for two results and
        // kind 7 for one, gathered in the results array.
        result = m_stack->callFunctionByHandlerReturnArray(handler, 2, kind == 6 ? 2 : 1, results);
    }
    else
    {
        result = m_stack->callFunctionByHandlerReturnArray(handler, 1, 1, results);
    }
    return result;
}

} // namespace engine2d
