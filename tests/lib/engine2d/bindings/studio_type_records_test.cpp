// The type names the Studio module records: an engine object reaches scripts under the Lua
// type of its dynamic class, so every native type the module declares must be recorded under
// its Lua name, and the parsed JSON value, which scripts only pass on, under none.
#include "core/base/TypeInfo.h"
#include "core/layers/SGBlendProtocol.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGBaseData.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/animation/SGProcessBase.h"
#include "extension/armature/animation/SGTween.h"
#include "extension/armature/display/SGDisplayManager.h"
#include "extension/armature/display/SGSkin.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/armature/runtime/SGBatchNode.h"
#include "extension/armature/runtime/SGBone.h"
#include "extension/reader/gui/GUIReader.h"
#include "extension/scene/components/SGComAttribute.h"
#include "extension/scene/components/SGComAudio.h"
#include "extension/scene/components/SGComController.h"
#include "extension/scene/components/SGComRender.h"
#include "extension/scene/components/SGInputDelegate.h"
#include "extension/scene/reader/SceneReader.h"
#include "extension/timeline/ActionTimeline.h"
#include "extension/timeline/ActionTimelineCache.h"
#include "extension/timeline/NodeReader.h"
#include "extension/timeline/Timeline.h"
#include "extension/timeline/frames/Frame.h"
#include "extension/uiaction/ActionManager.h"
#include "extension/uiaction/ActionNode.h"
#include "extension/uiaction/ActionObject.h"
#include "extension/ui/base/Layout.h"
#include "extension/ui/base/LayoutParameter.h"
#include "extension/ui/base/TouchGroup.h"
#include "extension/ui/base/UIHelper.h"
#include "extension/ui/base/Widget.h"
#include "extension/ui/scroll/ListView.h"
#include "extension/ui/scroll/PageView.h"
#include "extension/ui/scroll/ScrollView.h"
#include "extension/ui/scroll/UIScrollInterface.h"
#include "extension/ui/widgets/Button.h"
#include "extension/ui/widgets/CheckBox.h"
#include "extension/ui/widgets/ImageView.h"
#include "extension/ui/widgets/Label.h"
#include "extension/ui/widgets/LabelAtlas.h"
#include "extension/ui/widgets/LabelBMFont.h"
#include "extension/ui/widgets/LoadingBar.h"
#include "extension/ui/widgets/RichText.h"
#include "extension/ui/widgets/Slider.h"
#include "extension/ui/widgets/TextField.h"
#include "scripting/lua/tolua_fix.h"
#include "support/lua/LuaHostTest.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{

namespace ext = engine2d::extension;
namespace ui = engine2d::ui;
namespace tl = studio::timeline;

using StudioTypeRecords = engine2d_test::LuaHostTest;

// Nothing in this body registers a type, so the records must be in place when it starts. For a row
// it hashes the C++ type_info, asks the table for the name stored under that hash and compares the
// text; no engine object is created. The rows are written by hand, so a type the module gains goes
// unchecked until a row for it is added here.
TEST_F(StudioTypeRecords, RecordEveryDeclaredNativeTypeUnderItsLuaName)
{
    // One expected record: the C++ type that is hashed and the Lua name that must come back for
    // it.
    struct Case
    {
        // std::type_info cannot be copied, so the row keeps a reference. It stays valid because
        // the object that typeid yields lives until the program ends.
        const std::type_info& type;
        // The Lua name need not be the C++ class name: ui::RelativeAlign is recorded as
        // UIRelativeAlign and ui::RelativeLayoutParameter as UIRelativeLayoutParameter, while
        // ui::LinearLayoutParameter keeps its plain name.
        const char* name;
    };
    // typeid needs a class type to be complete, so a forward declaration is not enough and a row
    // for a new class needs the header that defines it.
    const Case cases[] = {
        {typeid(engine2d::SGBlendProtocol), "SGBlendProtocol"},
        {typeid(ext::ActionManager), "ActionManager"},
        {typeid(ext::ActionNode), "ActionNode"},
        {typeid(ext::ActionObject), "ActionObject"},
        {typeid(ext::SGAnimationData), "SGAnimationData"},
        {typeid(ext::SGArmature), "SGArmature"},
        {typeid(ext::SGArmatureAnimation), "SGArmatureAnimation"},
        {typeid(ext::SGArmatureData), "SGArmatureData"},
        {typeid(ext::SGArmatureDataManager), "SGArmatureDataManager"},
        {typeid(ext::SGBaseData), "SGBaseData"},
        {typeid(ext::SGBatchNode), "SGBatchNode"},
        {typeid(ext::SGBone), "SGBone"},
        {typeid(ext::SGComAttribute), "SGComAttribute"},
        {typeid(ext::SGComAudio), "SGComAudio"},
        {typeid(ext::SGComController), "SGComController"},
        {typeid(ext::SGComRender), "SGComRender"},
        {typeid(ext::SGDisplayData), "SGDisplayData"},
        {typeid(ext::SGDisplayManager), "SGDisplayManager"},
        {typeid(ext::SGInputDelegate), "SGInputDelegate"},
        {typeid(ext::SGMovementBoneData), "SGMovementBoneData"},
        {typeid(ext::SGProcessBase), "SGProcessBase"},
        {typeid(ext::SGSkin), "SGSkin"},
        {typeid(ext::SGTween), "SGTween"},
        {typeid(ext::DisplayType), "DisplayType"},
        {typeid(ext::GUIReader), "GUIReader"},
        {typeid(ext::SceneReader), "SceneReader"},
        {typeid(ui::Button), "Button"},
        {typeid(ui::CheckBox), "CheckBox"},
        {typeid(ui::ImageView), "ImageView"},
        {typeid(ui::Label), "Label"},
        {typeid(ui::LabelAtlas), "LabelAtlas"},
        {typeid(ui::LabelBMFont), "LabelBMFont"},
        {typeid(ui::Layout), "Layout"},
        // The module's second name for it, UILayoutParameter, records nothing.
        {typeid(ui::LayoutParameter), "LayoutParameter"},
        {typeid(ui::LinearLayoutParameter), "LinearLayoutParameter"},
        {typeid(ui::ListView), "ListView"},
        {typeid(ui::LoadingBar), "LoadingBar"},
        {typeid(ui::PageView), "PageView"},
        {typeid(ui::RichElement), "RichElement"},
        {typeid(ui::RichElementCustomNode), "RichElementCustomNode"},
        {typeid(ui::RichElementImage), "RichElementImage"},
        {typeid(ui::RichElementText), "RichElementText"},
        {typeid(ui::RichText), "RichText"},
        {typeid(ui::ScrollView), "ScrollView"},
        {typeid(ui::Slider), "Slider"},
        {typeid(ui::TextField), "TextField"},
        {typeid(ui::TouchGroup), "TouchGroup"},
        {typeid(ui::UIHelper), "UIHelper"},
        {typeid(ui::RelativeAlign), "UIRelativeAlign"},
        {typeid(ui::RelativeLayoutParameter), "UIRelativeLayoutParameter"},
        {typeid(ui::UIScrollInterface), "UIScrollInterface"},
        {typeid(ui::Widget), "Widget"},
        {typeid(tl::ActionTimeline), "ActionTimeline"},
        {typeid(tl::ActionTimelineCache), "ActionTimelineCache"},
        {typeid(tl::Frame), "Frame"},
        {typeid(tl::NodeReader), "NodeReader"},
        {typeid(tl::Timeline), "Timeline"},
    };
    for (const Case& c : cases)
    {
        // Attaches the Lua name to failures inside the loop, which would otherwise not say which
        // row they came from.
        SCOPED_TRACE(c.name);
        // The hash of the type_info is the key, so a record is found only if it was stored under
        // the same hash.
        const char* recorded = toluafix_find_type_name(engine2d::hashTypeInfoName(c.type));
        // An unrecorded type gives null and ends the test here, leaving the later rows and the
        // JSON check unrun. A wrong name below is just noted, and the loop goes on.
        ASSERT_NE(recorded, nullptr);
        // Compares the characters. EXPECT_EQ on two const char pointers would compare addresses,
        // which can differ for equal names.
        EXPECT_STREQ(recorded, c.name);
    }
    // Null is the answer for a type without a record. The check carries weight because it follows
    // the loop: a lookup that returned null for everything would have stopped at the first row.
    EXPECT_EQ(toluafix_find_type_name(engine2d::hashTypeInfoName(typeid(rapidjson::Value))),
              nullptr);
}

} // namespace
