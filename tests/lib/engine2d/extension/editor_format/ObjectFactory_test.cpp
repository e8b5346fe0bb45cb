/*
 * Checks the factory that creates objects from class names. The test classes are one type tagged
 * with a kind, and each registered function sets its own kind, so a test can tell which
 * registration produced an object. Every test starts with an empty autorelease pool and a purged
 * factory that has just been given the same set of names. On top of direct lookup, the tests cover
 * the translation of names found in files to registered names, which differs between components
 * and widgets.
 */
#include "extension/editor_format/ObjectFactory.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGObject.h"

#include <gtest/gtest.h>

#include <string>

using engine2d::SGObject;
using engine2d::extension::ObjectFactory;

namespace
{

// Test classes: each create function returns a new autoreleased object, except the reader,
// which returns its shared instance.
struct Made : SGObject
{
    explicit Made(std::string kindName) : kind(std::move(kindName))
    {
    }
    std::string kind;
};

// Each kind gives a separate function without captures or arguments, as registration needs. The
// kinds are named arrays because a string literal cannot be a template argument.
template <const char* Kind> SGObject* make()
{
    return (new Made(Kind))->autorelease();
}

constexpr char kButton[] = "button";
constexpr char kOtherButton[] = "other button";
constexpr char kLayout[] = "layout";
constexpr char kLabel[] = "label";
constexpr char kRender[] = "render";
constexpr char kAudio[] = "audio";

// Not autoreleased, unlike the objects from make, so the instance outlives the pool purges between
// tests.
SGObject* sharedReader()
{
    static Made* reader = new Made("reader");
    return reader;
}

// An area's explicit registration: safe to call again, the first registration of each name
// stays.
void registerTestClasses()
{
    ObjectFactory* factory = ObjectFactory::sharedFactory();
    factory->registerClass({"Button", make<kButton>});
    factory->registerClass({"Layout", make<kLayout>});
    factory->registerClass({"Label", make<kLabel>});
    factory->registerClass({"ButtonReader", sharedReader});
    factory->registerClass({"SGComRender", make<kRender>});
    factory->registerClass({"SGComAudio", make<kAudio>});
    // A name may be registered without a create function; creating by that name then gives null.
    factory->registerClass({"NoFunction", nullptr});
}

class ObjectFactoryTest : public testing::Test
{
protected:
    // Registration has to follow the purge, so that the names go into the factory the test will
    // use. Purging first also removes what earlier code left behind, which would otherwise win
    // over these registrations.
    void SetUp() override
    {
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
        ObjectFactory::purgeFactory();
        registerTestClasses();
    }

    void TearDown() override
    {
        ObjectFactory::purgeFactory();
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
    }

    // Gives "null" for a null pointer and also for an object that is not a Made, because the cast
    // yields null in both cases.
    static std::string kindOf(SGObject* object)
    {
        auto* made = dynamic_cast<Made*>(object);
        return made != nullptr ? made->kind : "null";
    }

    static ObjectFactory* factory()
    {
        return ObjectFactory::sharedFactory();
    }
};

} // namespace

// Two later attempts are made on "Button": a record with another function, which registers itself
// when built, and a repeat of the whole set. Neither replaces the function from SetUp.
TEST_F(ObjectFactoryTest, TheFirstRegistrationOfANameWins)
{
    ObjectFactory::TInfo later("Button", make<kOtherButton>);
    registerTestClasses();
    EXPECT_EQ(kindOf(factory()->createByClassName("Button")), "button");
    EXPECT_EQ(later.className, "Button") << "the record itself keeps its values";
}

TEST_F(ObjectFactoryTest, ATInfoRegistersItselfWhenBuilt)
{
    ObjectFactory::TInfo info("Slider", make<kButton>);
    EXPECT_TRUE(factory()->isRegistered("Slider"));
    EXPECT_EQ(kindOf(factory()->createByClassName("Slider")), "button");
}

TEST_F(ObjectFactoryTest, CreatesByNameNewObjectsOrSharedInstances)
{
    SGObject* first = factory()->createByClassName("Button");
    SGObject* second = factory()->createByClassName("Button");
    // Both objects still wait in the autorelease pool, so their addresses can be compared; a
    // released first object could have lent its address to the second.
    EXPECT_NE(first, second);
    EXPECT_EQ(factory()->createByClassName("ButtonReader"),
              factory()->createByClassName("ButtonReader"));
    EXPECT_EQ(factory()->createByClassName(""), nullptr);
    EXPECT_EQ(factory()->createByClassName("Unknown"), nullptr);
    EXPECT_EQ(factory()->createByClassName("NoFunction"), nullptr);
    EXPECT_EQ(factory()->createByClassName("button"), nullptr) << "names are case-sensitive";
}

// Components map several file names to SGComRender and one to SGComAudio; widgets map "Panel" to
// "Layout", "TextArea" to "Label" and "TextButton" to "Button". Names without a mapping are looked
// up as they stand, so "Button" works even as a component. The mappings are separate: "SGArmature"
// gives a render component but no widget. "SGScene" and "SGComController" give null, as nothing is
// registered for them here.
TEST_F(ObjectFactoryTest, MapsFileClassNamesToRegisteredNames)
{
    struct Case
    {
        const char* name;
        bool isComponent;
        const char* kind;
    };
    const Case cases[] = {
        {"SGSprite", true, "render"},
        {"SGTMXTiledMap", true, "render"},
        {"SGParticleSystemQuad", true, "render"},
        {"SGArmature", true, "render"},
        {"GUIComponent", true, "render"},
        {"SGBackgroundAudio", true, "audio"},
        {"SGComAudio", true, "audio"},
        {"SGScene", true, "null"},
        {"SGComController", true, "null"},
        {"Button", true, "button"},
        {"Panel", false, "layout"},
        {"TextArea", false, "label"},
        {"TextButton", false, "button"},
        {"Label", false, "label"},
        {"SGArmature", false, "null"},
        {"panel", false, "null"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGObject* object = c.isComponent ? factory()->createComponentByClassName(c.name)
                                         : factory()->createWidgetByClassName(c.name);
        EXPECT_EQ(kindOf(object), c.kind);
    }
}
