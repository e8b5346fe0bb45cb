/*
 * Follows two fake engines through the shared holder, which deletes the engine it holds when a
 * different one or null takes its place.
 */
#include "core/base/SGScriptEngineHolder.h"

#include "lib/engine2d/core/script/FakeScriptEngine.h"

#include <gtest/gtest.h>

using engine2d::SGScriptEngineHolder;
using engine2d::test::FakeScriptEngine;
using engine2d::test::ScriptEngineLog;

TEST(SGScriptEngineHolder, OwnsTheEngineItHolds)
{
    SGScriptEngineHolder* holder = SGScriptEngineHolder::sharedHolder();
    ASSERT_EQ(holder, SGScriptEngineHolder::sharedHolder());
    // The engines report their deletion into these logs, which outlive them, so the flag can still
    // be read once an engine is gone.
    ScriptEngineLog firstLog;
    ScriptEngineLog secondLog;
    auto* first = new FakeScriptEngine(firstLog);

    holder->setScriptEngine(first);
    holder->setScriptEngine(first); // the same engine again must not delete it
    EXPECT_FALSE(firstLog.isDeleted);
    EXPECT_EQ(holder->getScriptEngine(), first);

    holder->setScriptEngine(new FakeScriptEngine(secondLog));
    EXPECT_TRUE(firstLog.isDeleted);

    holder->setScriptEngine(nullptr);
    EXPECT_TRUE(secondLog.isDeleted);
    EXPECT_EQ(holder->getScriptEngine(), nullptr);
}
