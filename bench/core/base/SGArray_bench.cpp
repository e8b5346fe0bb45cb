#include "core/base/SGArray.h"
#include "core/base/SGElementClass.h"
#include "core/base/SGInteger.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine2d;

namespace
{

constexpr SGElementClass kIntegerClass = elementClassOf<SGInteger>("SGInteger");

// Appends n objects, then takes them out again from the end; the second argument 1 gives the
// array an element class, whose check each append pays, beside the array of any object (0).
void BM_ArrayAppendRemove(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    std::vector<SGObject*> objects;
    for (int i = 0; i < count; ++i)
    {
        objects.push_back(new SGInteger(i));
    }
    auto* array = new SGArray();
    if (state.range(1) != 0)
    {
        array->setElementClass(&kIntegerClass);
    }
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
BENCHMARK(BM_ArrayAppendRemove)->ArgsProduct({{16, 1024, 65536}, {0, 1}});

} // namespace
