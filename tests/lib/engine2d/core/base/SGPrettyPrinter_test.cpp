/*
 * Compares the exact text the pretty printer builds for scalars, containers and nested containers.
 * The print helper makes a fresh printer for each object, passes it to the object's
 * acceptDataVisitor and returns the collected text, so no output carries over between
 * expectations. Containers visit their elements with the same printer, one indent level deeper.
 */
#include "core/base/SGPrettyPrinter.h"

#include "core/base/SGArray.h"
#include "core/base/SGBool.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGDouble.h"
#include "core/base/SGFloat.h"
#include "core/base/SGInteger.h"
#include "core/base/SGSet.h"
#include "core/base/SGString.h"
#include "lib/engine2d/core/base/base_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;

namespace
{
std::string print(SGObject* object, int indentLevel = 0)
{
    SGPrettyPrinter printer(indentLevel);
    object->acceptDataVisitor(printer);
    return printer.getResult();
}
} // namespace

class SGPrettyPrinterTest : public engine2d::test::BaseTest
{
};

TEST_F(SGPrettyPrinterTest, PrintsArraysWithIndexes)
{
    // The nullptr ends the variable argument list and is not stored: two elements are printed.
    SGArray* array =
        SGArray::createWithObjects(SGInteger::create(7), SGString::create("ab"), nullptr);
    EXPECT_EQ(print(array), "\n<array>\n\t00: 7\n\t01: ab\n</array>");

    SGArray* outer = SGArray::createWithObjects(SGBool::create(false), array, nullptr);
    EXPECT_EQ(print(outer), "\n<array>\n\t00: false\n\t01: \n\t<array>\n\t\t00: 7\n\t\t01: ab"
                            "\n\t</array>\n</array>");
    // A starting level of 2 shifts the tags by two tabs and the elements by three.
    EXPECT_EQ(print(array, 2), "\n\t\t<array>\n\t\t\t00: 7\n\t\t\t01: ab\n\t\t</array>");
    EXPECT_EQ(print(SGArray::create()), "\n<array>\n\n</array>");

    SGArray* long_ = SGArray::create();
    // Indexes are padded to two digits but not cut: the 101st element prints as 100.
    for (int i = 0; i <= 100; ++i)
    {
        long_->addObject(SGBool::create(true));
    }
    EXPECT_NE(print(long_).find("\n\t100: true\n</array>"), std::string::npos);
}

TEST_F(SGPrettyPrinterTest, PrintsScalarsWhole)
{
    EXPECT_EQ(print(SGFloat::create(1.5f)), "1.500000");
    EXPECT_EQ(print(SGDouble::create(-0.25)), "-0.250000");
    const std::string huge = print(SGDouble::create(1e300));
    // 1e300 has 301 digits before the point; the point and six decimals add 7.
    EXPECT_EQ(huge.size(), 301u + 7u);
    EXPECT_EQ(huge.substr(huge.size() - 7), ".000000");
    EXPECT_EQ(print(SGBool::create(true)), "true");

    // A class without a printed form of its own shows up as an address, so only the prefix can be
    // compared.
    auto* plain = new SGObject();
    EXPECT_EQ(print(plain).substr(0, 2), "0x");
    plain->release();
}

TEST_F(SGPrettyPrinterTest, PrintsDictionariesAndSets)
{
    SGDictionary* named = SGDictionary::create();
    named->setObject(SGInteger::create(1), "one");
    named->setObject(SGString::create("x"), "two");
    EXPECT_EQ(print(named), "\n<dict>\n\tone: 1\n\ttwo: x\n</dict>");

    SGDictionary* numbered = SGDictionary::create();
    numbered->setObject(SGInteger::create(1), 5);
    // Integer keys are not printed: the entry stored under 5 has nothing before its colon.
    EXPECT_EQ(print(numbered), "\n<dict>\n\t: 1\n</dict>");
    EXPECT_EQ(print(SGDictionary::create()), "\n<dict>\n\n</dict>");

    SGSet* set = SGSet::create();
    set->addObject(SGString::create("m"));
    EXPECT_EQ(print(set), "\n<set>\n\tm\n</set>\n");
}

TEST_F(SGPrettyPrinterTest, StopsAtTheDepthLimit)
{
    auto* cyclic = new SGArray();
    cyclic->addObject(cyclic);
    const std::string text = print(cyclic);
    EXPECT_NE(text.find(std::string(SGPrettyPrinter::kMaxIndentLevel, '\t') + "00: ..."),
              std::string::npos);
    // The array is its own element, so it is emptied first; otherwise its reference to itself
    // would outlive the release.
    cyclic->removeAllObjects();
    cyclic->release();
}
