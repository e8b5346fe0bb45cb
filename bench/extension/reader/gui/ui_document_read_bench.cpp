// A UI document of 500 widgets (a root layout, rows of image views, labels and buttons) read
// per iteration from its JSON file and from its CSB file through the GUI reader; beside them,
// measured in the same run, the same tree built by code with the same properties. The ratios
// say what reading a document costs against making its widgets.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/file_utils/SGFileUtils.h"
#include "extension/reader/gui/GUIReader.h"
#include "extension/ui/base/Layout.h"
#include "extension/ui/widgets/Button.h"
#include "extension/ui/widgets/ImageView.h"
#include "extension/ui/widgets/Label.h"
#include "support/headless_bench_gl.h"
#include "support/temporary_paths.h"
#include "uiwriter/UiLayout.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

using namespace engine2d;

namespace
{

constexpr int kWidgets = 500;

// The document written once into a folder of this process, which becomes the search path.
class DocumentFiles
{
public:
    DocumentFiles()
    {
        const uiwriter::UiDocumentLayout layout = uiwriter::makeWideTreeLayout(kWidgets);
        const std::string json = uiwriter::writeUiJson(layout);
        const std::vector<uint8_t> csb = uiwriter::writeUiCsb(layout);
        std::ofstream(m_folder + "wide.json", std::ios::binary) << json;
        std::ofstream(m_folder + "wide.csb", std::ios::binary)
            .write(reinterpret_cast<const char*>(csb.data()),
                   static_cast<std::streamsize>(csb.size()));
        SGFileUtils::sharedFileUtils()->setSearchPaths({m_folder});
    }

private:
    TemporaryFolder m_temporary{"ui_document_read_bench_"};
    const std::string m_folder = m_temporary.getPath();
};

// The tree of makeWideTreeLayout, made by code.
ui::Widget* buildTree()
{
    const char* const classes[] = {"ImageView", "Label", "Button"};
    ui::Layout* root = ui::Layout::create();
    root->setName("root");
    root->setSize(SGSize(960, 640));
    root->setBackGroundColorType(ui::LAYOUT_COLOR_SOLID);
    root->setBackGroundColor(sgColor3B{0, 0, 0});
    int made = 1;
    while (made < kWidgets)
    {
        ui::Layout* row = ui::Layout::create();
        row->setName("row");
        row->setSize(SGSize(960, 16));
        root->addChild(row);
        ++made;
        for (int i = 0; i < 200 && made < kWidgets; ++i, ++made)
        {
            const std::string kind = classes[made % 3];
            ui::Widget* item = nullptr;
            if (kind == "Label")
            {
                auto* label = ui::Label::create();
                label->setText("7");
                item = label;
            }
            else if (kind == "Button")
            {
                item = ui::Button::create();
            }
            else
            {
                item = ui::ImageView::create();
            }
            item->setName("item");
            item->setTag(made + 1);
            item->setActionTag(made + 1);
            item->setPosition(SGPoint(static_cast<float>((i % 60) * 16), 0.0f));
            item->setSize(SGSize(16, 16));
            row->addChild(item);
        }
    }
    return root;
}

template <typename Make> void runReads(benchmark::State& state, Make make)
{
    SGDirector* director = directorOnHeadlessView(256, 256);
    if (director == nullptr)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    DocumentFiles files;
    for (auto _ : state)
    {
        ui::Widget* root = make();
        benchmark::DoNotOptimize(root);
        SGAutoreleasePoolManager::sharedManager()->pop();
    }
    state.SetItemsProcessed(state.iterations() * kWidgets);
    extension::GUIReader::purge();
    director->end();
    director->frameTick();
    SGAutoreleasePoolManager::purgeSharedManager();
}

void BM_ReadUiDocumentJson(benchmark::State& state)
{
    runReads(state, [] { return extension::GUIReader::shareReader()->widgetFromJsonFile("wide.json"); });
}

void BM_ReadUiDocumentCsb(benchmark::State& state)
{
    runReads(state, [] { return extension::GUIReader::shareReader()->widgetFromBinaryFile("wide.csb"); });
}

void BM_BuildUiTreeByCode(benchmark::State& state)
{
    runReads(state, buildTree);
}

} // namespace

BENCHMARK(BM_ReadUiDocumentJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUiDocumentCsb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildUiTreeByCode)->Unit(benchmark::kMillisecond);
