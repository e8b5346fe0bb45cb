// Loading a 60-bone armature with 20 movements from each format. Each benchmark decodes the
// file as the loader thread does (into its own objects) and sets the time beside a baseline
// measured in the same run: the document parsed by its library alone (RapidJSON, tinyxml2) or,
// for CSB, the container attached and walked. The ratio says what decoding adds to parsing.
#include "armaturewriter/ArmatureLayout.h"
#include "extension/armature/ArmatureCsbDecoder.h"
#include "extension/armature/ArmatureJsonDecoder.h"
#include "extension/armature/ArmatureXmlDecoder.h"
#include "extension/armature/DataInfo.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/CSBWriter.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace engine2d::extension;

namespace
{

constexpr int kBones = 60;
constexpr int kMovements = 20;
constexpr int kFramesPerBone = 4;
constexpr int kBaselineRuns = 20;

// Built on the first call and kept for the whole process. The JSON and XML texts are both written
// from it, and the CSB bytes from the JSON, so all formats describe the same armature.
const armaturewriter::ArmatureLayout& layout()
{
    static const armaturewriter::ArmatureLayout armature =
        armaturewriter::makeSampleArmature(kBones, kMovements, kFramesPerBone);
    return armature;
}

const std::string& jsonText()
{
    static const std::string text = armaturewriter::writeArmatureJson(layout());
    return text;
}

const std::string& xmlText()
{
    static const std::string text = armaturewriter::writeArmatureXml(layout());
    return text;
}

// Goes through a parsed JSON document, since writeCsb takes a document rather than a layout. The
// document ends with the lambda, and the returned vector owns its bytes.
const std::vector<uint8_t>& csbBytes()
{
    static const std::vector<uint8_t> bytes = []
    {
        rapidjson::Document document;
        document.Parse(jsonText().c_str());
        return engine2d::extension::writeCsb(document);
    }();
    return bytes;
}

// Mean seconds of one run of work, over kBaselineRuns runs.
double meanSeconds(const std::function<void()>& work)
{
    // A steady clock is not moved by changes of the system time, which could otherwise make a
    // short run look negative.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBaselineRuns; ++i)
    {
        work();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / kBaselineRuns;
}

// Visits the node and then its children depth first, reading each value to its end, so the
// baseline touches the text and not just the node table. The returned sum gives the caller a
// result that depends on every visit. The recursion goes as deep as the document nests.
size_t walk(const CSBLoader& loader, const CSBNode& node)
{
    size_t sum = std::strlen(node.getValue(loader));
    for (const CSBNode& child : CSBChildren(loader, node))
    {
        sum += walk(loader, child);
    }
    return sum;
}

// Runs decode per iteration and reports its mean time beside the baseline's.
void runBesideBaseline(benchmark::State& state, const std::function<void()>& baseline,
                       const std::function<void()>& decode)
{
    // Measured before the loop, so it does not count towards the benchmark's own time.
    const double baselineSeconds = meanSeconds(baseline);
    double decodeSeconds = 0.0;
    for (auto _ : state)
    {
        // Timed by hand as well, because the ratio needs the mean decode time inside this
        // function.
        const auto start = std::chrono::steady_clock::now();
        decode();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        decodeSeconds += elapsed.count();
    }
    const double mean = decodeSeconds / static_cast<double>(state.iterations());
    state.counters["baseline_ms"] = baselineSeconds * 1e3;
    state.counters["load_ms"] = mean * 1e3;
    // Above 1 means decoding takes longer than the baseline: a 2 ms baseline and a 5 ms decode
    // give 2.5.
    state.counters["load_per_baseline"] = mean / baselineSeconds;
}

// Gives each decode fresh objects, so records from an earlier pass do not pile up. Both live on
// this stack frame and dataInfo points at request, so the decoder has to finish with them before
// it returns. The parameter is a plain function pointer, which only lambdas without captures
// convert to.
void decodeInto(void (*decoder)(_DataInfo&))
{
    _AsyncStruct request;
    _DataInfo dataInfo;
    dataInfo.asyncStruct = &request;
    decoder(dataInfo);
    benchmark::DoNotOptimize(dataInfo.records.size());
}

void BM_LoadJsonArmature(benchmark::State& state)
{
    runBesideBaseline(
        state,
        []
        {
            rapidjson::Document document;
            // The iterative flag makes RapidJSON parse without recursion, so nesting in the
            // document does not use up the call stack.
            document.Parse<rapidjson::kParseIterativeFlag>(jsonText().c_str(), jsonText().size());
            benchmark::DoNotOptimize(document.IsObject());
        },
        []
        {
            decodeInto(
                [](_DataInfo& dataInfo) {
                    ArmatureJsonDecoder::decodeDocument(jsonText().c_str(), jsonText().size(),
                                                        dataInfo);
                });
        });
}
BENCHMARK(BM_LoadJsonArmature)->Unit(benchmark::kMillisecond);

void BM_LoadXmlArmature(benchmark::State& state)
{
    runBesideBaseline(
        state,
        []
        {
            tinyxml2::XMLDocument document;
            document.Parse(xmlText().c_str(), xmlText().size());
            benchmark::DoNotOptimize(document.FirstChildElement());
        },
        []
        {
            decodeInto(
                [](_DataInfo& dataInfo) {
                    ArmatureXmlDecoder::decodeDocument(xmlText().c_str(), xmlText().size(),
                                                       dataInfo);
                });
        });
}
BENCHMARK(BM_LoadXmlArmature)->Unit(benchmark::kMillisecond);

void BM_LoadCsbArmature(benchmark::State& state)
{
    runBesideBaseline(
        state,
        []
        {
            // Each run works on its own copy, and the decode side copies too, so the cost of
            // copying is in both halves of the ratio. The copy is declared before the loader and
            // therefore outlives it.
            std::vector<uint8_t> bytes = csbBytes();
            CSBLoader loader;
            // The root is dereferenced only after a successful parse; a failed one walks nothing.
            if (loader.parse(bytes.data(), bytes.size()))
            {
                benchmark::DoNotOptimize(walk(loader, *loader.getRootNode()));
            }
        },
        []
        {
            decodeInto(
                [](_DataInfo& dataInfo)
                {
                    std::vector<uint8_t> bytes = csbBytes();
                    ArmatureCsbDecoder::decodeDocument(bytes.data(), bytes.size(), dataInfo);
                });
        });
}
BENCHMARK(BM_LoadCsbArmature)->Unit(benchmark::kMillisecond);

} // namespace
