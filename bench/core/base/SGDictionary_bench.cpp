/*
 * Measures filling an SGDictionary and looking keys up in it, for string and integer keys. Both
 * benchmarks are templates that receive a key builder as a captured argument, from which Key is
 * deduced. Keys are built before timing and one value is shared by all entries, so neither cost
 * enters the results.
 */
#include "core/base/SGDictionary.h"
#include "core/base/SGInteger.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine2d;

namespace
{

std::vector<std::string> makeStringKeys(int count)
{
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
    {
        // Keys differ only after a common 14-character prefix.
        keys.push_back("texture_frame_" + std::to_string(i) + ".png");
    }
    return keys;
}

std::vector<int> makeIntKeys(int count)
{
    std::vector<int> keys;
    for (int i = 0; i < count; ++i)
    {
        // Distinct, widely spaced keys: 0, 7919, 15838 and so on. With 4096 keys the last is 4095
        // * 7919 = 32428305, well within int.
        keys.push_back(i * 7919);
    }
    return keys;
}

// Fills a fresh dictionary with one shared object under every key.
template <typename Key>
void BM_DictionarySet(benchmark::State& state, std::vector<Key> (*makeKeys)(int))
{
    const std::vector<Key> keys = makeKeys(static_cast<int>(state.range(0)));
    auto* value = new SGInteger(1);
    for (auto _ : state)
    {
        // Created anew in each iteration so that every set inserts an absent key; construction and
        // release are therefore timed too.
        auto* dictionary = new SGDictionary();
        for (const Key& key : keys)
        {
            dictionary->setObject(value, key);
        }
        dictionary->release();
    }
    value->release();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

// Looks every key up in a filled dictionary.
template <typename Key>
void BM_DictionaryLookup(benchmark::State& state, std::vector<Key> (*makeKeys)(int))
{
    const std::vector<Key> keys = makeKeys(static_cast<int>(state.range(0)));
    auto* value = new SGInteger(1);
    auto* dictionary = new SGDictionary();
    for (const Key& key : keys)
    {
        dictionary->setObject(value, key);
    }
    for (auto _ : state)
    {
        for (const Key& key : keys)
        {
            // Every lookup hits, and DoNotOptimize stops the compiler from discarding the unused
            // result.
            benchmark::DoNotOptimize(dictionary->objectForKey(key));
        }
    }
    dictionary->release();
    value->release();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

BENCHMARK_CAPTURE(BM_DictionarySet, string_key, makeStringKeys)->Arg(64)->Arg(4096);
BENCHMARK_CAPTURE(BM_DictionarySet, int_key, makeIntKeys)->Arg(64)->Arg(4096);
BENCHMARK_CAPTURE(BM_DictionaryLookup, string_key, makeStringKeys)->Arg(64)->Arg(4096);
BENCHMARK_CAPTURE(BM_DictionaryLookup, int_key, makeIntKeys)->Arg(64)->Arg(4096);

} // namespace
