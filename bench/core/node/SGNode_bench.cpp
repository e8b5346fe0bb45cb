#include "core/node/SGNode.h"

#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/math/matrix_stacks.h"

#include <benchmark/benchmark.h>

using namespace engine2d;

namespace
{

constexpr int kBranches = 100;
constexpr int kLeavesPerBranch = 99;
constexpr int kNodes = 1 + kBranches * (1 + kLeavesPerBranch);

// A root with 100 branches of 99 leaves each: 10,001 nodes, each moved, scaled and rotated.
SGNode* buildTree()
{
    auto* root = new SGNode();
    for (int i = 0; i < kBranches; ++i)
    {
        auto* branch = new SGNode();
        branch->setPosition(static_cast<float>(i), 1.0f);
        branch->setRotation(static_cast<float>(i % 7));
        for (int j = 0; j < kLeavesPerBranch; ++j)
        {
            auto* leaf = new SGNode();
            leaf->setPosition(static_cast<float>(j), static_cast<float>(i));
            leaf->setScale(1.0f + static_cast<float>(j % 3) * 0.25f);
            leaf->setAnchorPoint(SGPoint(0.5f, 0.5f));
            leaf->setContentSize(SGSize(8.0f, 8.0f));
            branch->addChild(leaf, j % 5 - 2);
            leaf->release();
        }
        root->addChild(branch);
        branch->release();
    }
    SGAutoreleasePoolManager::sharedManager()->pop();
    return root;
}

// Visiting the tree with its transforms cached: sort checks and the matrix stack per node.
// Items are nodes visited.
void visitTree(benchmark::State& state)
{
    matrixStackFreeAll();
    matrixStackSetMode(kMatrixModeModelView);
    SGNode* root = buildTree();
    for (auto _ : state)
    {
        SGNode::resetVisitCounter();
        root->visit();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    root->release();
}
BENCHMARK(visitTree)->Unit(benchmark::kMicrosecond);

// The same with every branch rotated before each visit, so every branch recomputes its
// transform.
void visitTreeWithMovingBranches(benchmark::State& state)
{
    matrixStackFreeAll();
    matrixStackSetMode(kMatrixModeModelView);
    SGNode* root = buildTree();
    float angle = 0.0f;
    for (auto _ : state)
    {
        angle += 1.0f;
        for (SGObject* branch : *root->getChildren())
        {
            static_cast<SGNode*>(branch)->setRotation(angle);
        }
        SGNode::resetVisitCounter();
        root->visit();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    root->release();
}
BENCHMARK(visitTreeWithMovingBranches)->Unit(benchmark::kMicrosecond);

} // namespace
