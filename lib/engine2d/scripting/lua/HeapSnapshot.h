#pragma once

#include <cstddef>

struct lua_State;

namespace engine2d
{

// One walk of everything reachable from the registry of a Lua state: for each table,
// userdata, function and thread, what it is and which objects refer to it under which name.
// The bookkeeping lives in a private Lua state that the snapshot owns until it is destroyed;
// the collector of the walked state is stopped meanwhile, so no finalizer changes the heap
// under the walk. Main thread only.
class HeapSnapshot
{
public:
    explicit HeapSnapshot(lua_State* L);
    ~HeapSnapshot();
    HeapSnapshot(const HeapSnapshot&) = delete;
    HeapSnapshot& operator=(const HeapSnapshot&) = delete;

    // Walks the heap and pushes the result table on the walked state: object address (light
    // userdata) -> text of a first line saying what the object is and one line
    // "<referrer address> : <name>" per referrer. Returns false, pushing nothing, when the
    // private state cannot be created. Must run inside a Lua call: a failed allocation in the
    // walked state raises a Lua error.
    bool take();

private:
    void record(const void* referrer, const char* name, size_t nameLength);
    void record(const void* referrer, const char* name);
    void walkPending();
    void walkTable(const void* self);
    void walkFunction(const void* self);
    void walkUserdata(const void* self);
    void walkThread(const void* self);
    void recordTableEntries(const void* self, bool areKeysWeak, bool areValuesWeak);
    void pushResult();
    void appendObjectText(int bookTable, const char* typeName);

    lua_State* m_walked;
    lua_State* m_book = nullptr;
    bool m_wasCollecting = false;
    int m_pendingIndex = 0;
    int m_pendingCount = 0;
};

} // namespace engine2d
