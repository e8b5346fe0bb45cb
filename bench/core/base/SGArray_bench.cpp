#include "core/base/SGArray.h"
#include "core/base/SGInteger.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine2d;

namespace
{

// Appends n objects, then takes them out again from the end.
void BM_ArrayAppendRemove(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    std::vector<SGObject*> objects;
    for (int i = 0; i < count; ++i)
    {
        objects.push_back(new SGInteger(i));
    }
    auto* array = new SGArray();
    for (auto _ : state)
    {
        for (SGObject* object : objects)
        {
            array->addObject(object);
        }
        while (array->count() > 0)
        {
            array->removeLastObject();
        }
    }
    array->release();
    for (SGObject* object : objects)
    {
        object->release();
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_ArrayAppendRemove)->Arg(16)->Arg(1024)->Arg(65536);

} // namespace
