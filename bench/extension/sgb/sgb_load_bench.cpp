// Loading a StageBuilder document of 1,000 plain nodes (100 groups of 10, each node placed,
// sized, anchored, scaled, turned and tagged) through the default loaders, beside building
// the same tree by code in the same run. The ratio says what reading and applying the records
// costs over making the nodes.
#include "core/base/SGAutoreleasePool.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "extension/sgb/reader/SGBReader.h"
#include "sgbwriter/SgbiWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using sgbwriter::Field;
using Kind = sgb::PropertyKind;

namespace
{

// A group node counts as one of its own ten, so the loops make 100 × 10 = 1,000 nodes, with the
// bare root on top of them.
constexpr int kGroups = 100;
constexpr int kNodesPerGroup = 10;
constexpr int kBaselineRuns = 20;
const SGSize kParentSize(960, 640);

sgbwriter::Property property(Kind kind, const char* name, sgbwriter::Fields value)
{
    return {static_cast<uint32_t>(kind), name, 0, std::move(value)};
}

// The records of the node at `index`; percent positions against the parent's 960 × 640.
sgbwriter::NodeRecord nodeRecord(int index)
{
    // These values have to stay in step with makeNode, which sets the same ones by hand; a change
    // in one place alone would make the ratio compare two different trees. Node 257 gets x = 257 %
    // 100 = 57 percent.
    sgbwriter::NodeRecord record;
    record.className = "SGNode";
    record.properties = {
        property(Kind::kPosition, "position",
                 {Field::number(static_cast<float>(index % 100)), Field::number(50),
                  Field::unsignedInt(4)}),
        property(Kind::kSize, "contentSize",
                 {Field::number(32), Field::number(16), Field::unsignedInt(0)}),
        property(Kind::kPoint, "anchorPoint", {Field::number(0.5f), Field::number(0.5f)}),
        property(Kind::kLockedScale, "scale",
                 {Field::number(1.5f), Field::number(1.5f), Field::unsignedInt(0)}),
        property(Kind::kDegrees, "rotation", {Field::number(15)}),
        property(Kind::kInteger, "tag", {Field::signedInt(index)}),
    };
    return record;
}

const std::vector<uint8_t>& documentBytes()
{
    // Written on the first call and kept for the life of the process. The benchmark loads the
    // document once before it starts a clock, so the writing stays out of the timed loads.
    static const std::vector<uint8_t> bytes = []
    {
        sgbwriter::Document document;
        document.root.className = "SGNode";
        int index = 0;
        // A group takes its number before its children: group 0 is node 0 with children 1 to 9,
        // and group 1 is node 10. buildByCode counts in the same order, so a given number means
        // the same node in both trees.
        for (int group = 0; group < kGroups; ++group)
        {
            sgbwriter::NodeRecord groupRecord = nodeRecord(index++);
            for (int child = 1; child < kNodesPerGroup; ++child)
            {
                groupRecord.children.push_back(nodeRecord(index++));
            }
            document.root.children.push_back(std::move(groupRecord));
        }
        return sgbwriter::writeSgbi(document);
    }();
    return bytes;
}

// Turns the percent position into points by hand and cuts off the fraction. Node 57 in a 32 × 16
// group lands at x = 57 × 32 / 100 = 18.24, cut to 18, and y = 50 × 16 / 100 = 8.
SGNode* makeNode(int index, const SGSize& container)
{
    SGNode* node = SGNode::create();
    node->setPosition(
        SGPoint(static_cast<float>(
                    static_cast<int>(static_cast<float>(index % 100) * container.width / 100.0f)),
                static_cast<float>(static_cast<int>(50.0f * container.height / 100.0f))));
    node->setContentSize(SGSize(32, 16));
    node->setAnchorPoint(SGPoint(0.5f, 0.5f));
    node->setScaleX(1.5f);
    node->setScaleY(1.5f);
    node->setRotation(15);
    node->setTag(index);
    return node;
}

SGNode* buildByCode()
{
    SGNode* root = SGNode::create();
    int index = 0;
    for (int group = 0; group < kGroups; ++group)
    {
        SGNode* groupNode = makeNode(index++, root->getContentSize());
        for (int child = 1; child < kNodesPerGroup; ++child)
        {
            // The group's size is read after makeNode has set it to 32 × 16, so the children's
            // percentages have a real size to work on.
            groupNode->addChild(makeNode(index++, groupNode->getContentSize()));
        }
        root->addChild(groupNode);
    }
    return root;
}

SGNode* loadDocument()
{
    const std::vector<uint8_t>& bytes = documentBytes();
    Retained<SGData> data = Retained<SGData>::adopt(new SGData(bytes.data(), bytes.size()));
    // A new reader for each load puts its making and freeing in the measured time. Both adopted
    // objects go when the function returns, while the tree stays until freeTrees drains the pool.
    Retained<SGBReader> reader =
        Retained<SGBReader>::adopt(new SGBReader(SGNodeLoaderLibrary::sharedLoaderLibrary()));
    return reader->loadFromData(data.get(), nullptr, kParentSize);
}

// Drains the pool, which frees the trees made since.
void freeTrees()
{
    SGAutoreleasePoolManager::sharedManager()->getCurrentPool()->clear();
}

// Mean seconds of one run of work and the pool drain that frees its tree.
double meanSeconds(const std::function<SGNode*()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBaselineRuns; ++i)
    {
        benchmark::DoNotOptimize(work());
        // The drain is inside the clock here and in the load loop alike, so both means carry the
        // cost of freeing a tree.
        freeTrees();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / kBaselineRuns;
}

void BM_LoadThousandNodeDocument(benchmark::State& state)
{
    if (loadDocument() == nullptr)
    {
        state.SkipWithError("the document did not load");
        return;
    }
    // Frees the tree of the trial load now; otherwise the first baseline run would pay for it.
    freeTrees();
    const double codeSeconds = meanSeconds(buildByCode);
    double loadSeconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(loadDocument());
        freeTrees();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        loadSeconds += elapsed.count();
    }
    const double mean = loadSeconds / static_cast<double>(state.iterations());
    state.counters["by_code_ms"] = codeSeconds * 1e3;
    state.counters["load_ms"] = mean * 1e3;
    // Both means are in seconds, so 6 ms of loading against 2 ms by code reads as 3.
    state.counters["load_per_by_code"] = mean / codeSeconds;
}
BENCHMARK(BM_LoadThousandNodeDocument)->Unit(benchmark::kMillisecond);

} // namespace
