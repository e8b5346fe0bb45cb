/*
 * Checks SGLuaValue as a value type. The first test nests one SGObject in an array inside a dict
 * and reads its retain count after each copy, assignment and scope exit, so a leaked or missing
 * reference shows up as a wrong number. The second covers null arguments to the factories and
 * getters called on a value of another kind.
 */
#include "scripting/lua/SGLuaValue.h"

#include "core/base/SGObject.h"
#include "core/base/SGString.h"

#include <gtest/gtest.h>

namespace
{

using engine2d::SGLuaValue;
using engine2d::SGLuaValueType;

TEST(SGLuaValue, CopiesAreDeepAndHoldTheirOwnReferences)
{
    auto* object = new engine2d::SGObject();
    {
        const SGLuaValue original = SGLuaValue::makeDict(
            {{"list", SGLuaValue::makeArray(
                          {SGLuaValue::makeSGObject(object, "SGNode"), SGLuaValue::makeInt(7)})},
             {"name", SGLuaValue::makeString("card")}});
        // One reference from new plus one held by the nested element; the temporaries built for
        // the initializer lists have already dropped theirs.
        EXPECT_EQ(object->retainCount(), 2u);
        {
            SGLuaValue copy = original;
            EXPECT_EQ(object->retainCount(), 3u);
            EXPECT_NE(&copy.dictValue(), &original.dictValue());
            const SGLuaValue& element = copy.dictValue().at("list").arrayValue().at(0);
            EXPECT_EQ(element.sgobjectValue(), object);
            EXPECT_EQ(element.getObjectTypeName(), "SGNode");

            copy = copy;
            EXPECT_EQ(object->retainCount(), 3u) << "self-assignment changes nothing";
            EXPECT_EQ(copy.dictValue().at("name").stringValue(), "card");

            // Assigning a value that lives inside the target.
            copy = copy.dictValue().at("list");
            EXPECT_EQ(copy.getType(), SGLuaValueType::kArray);
            EXPECT_EQ(copy.arrayValue().at(1).intValue(), 7);
            // The source was a reference into the dict being replaced, so the array must outlive
            // that dict's teardown. The count then nets out: original, copy and the creator hold
            // one each.
            EXPECT_EQ(object->retainCount(), 3u);
        }
        EXPECT_EQ(object->retainCount(), 2u);
    }
    EXPECT_EQ(object->retainCount(), 1u);
    // Gives up the creator's reference, the last one left.
    object->release();
}

TEST(SGLuaValue, KindsAndEmptyInputs)
{
    EXPECT_EQ(SGLuaValue::makeString(static_cast<const char*>(nullptr)).stringValue(), "");
    EXPECT_EQ(SGLuaValue::makeString(static_cast<const engine2d::SGString*>(nullptr)).getType(),
              SGLuaValueType::kString);
    engine2d::SGString text("boxed");
    EXPECT_EQ(SGLuaValue::makeString(&text).stringValue(), "boxed");
    EXPECT_EQ(SGLuaValue::makeSGObject(nullptr, nullptr).sgobjectValue(), nullptr);

    const SGLuaValue number = SGLuaValue::makeFloat(1.5f);
    // The casts pin the enumerators' numeric values, so reordering SGLuaValueType fails here.
    EXPECT_EQ(static_cast<int>(number.getType()), 1);
    EXPECT_EQ(number.floatValue(), 1.5f);
    EXPECT_EQ(number.intValue(), 0) << "getters of another kind give nothing";
    EXPECT_EQ(number.stringValue(), "");
    EXPECT_TRUE(number.dictValue().empty());
    EXPECT_TRUE(SGLuaValue::makeBoolean(true).booleanValue());
    EXPECT_EQ(static_cast<int>(SGLuaValue::makeSGObject(nullptr, "x").getType()), 6);
}

} // namespace
