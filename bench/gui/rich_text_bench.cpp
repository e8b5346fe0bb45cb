#include "core/base/SGAutoreleasePoolManager.h"
#include "gui/image/IImage.h"
#include "gui/manager/UIManager.h"
#include "gui/richtext/RichText.h"
#include "gui/richtext/rich_text_images.h"
#include "gui/richtext/text_formats.h"
#include "gui/text/LabelImage.h"
#include "support/headless_bench_gl.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kParagraphs = 100;
constexpr float kWidth = 400.0f;

const char* const kFormats = R"(<TextFont>
  <FontDef><d id="1" height="18"/><d id="2" height="24"/></FontDef>
  <TextFormat>
    <f id="1" font="1" color="0xFFFFFFFF" color2="0xFFC0C0C0"/>
    <f id="2" font="2" color="0xFFFFD000" color2="0xFFFF8000" outline="true"
       effectcolor="0xFF000000"/>
  </TextFormat></TextFont>)";

// The words of paragraph i: about 180 characters, a little different each time.
std::string sentence(int i)
{
    return "Player " + std::to_string(i) +
           " plays the queen of hearts and takes the trick; the table waits while the "
           "dealer shuffles the deck and the next round begins with a fresh hand of cards.";
}

bool prepare(benchmark::State& state)
{
    engine2d::GLSurface* surface = engine2d::sharedBenchSurface();
    if (surface == nullptr || !surface->makeCurrent())
    {
        state.SkipWithError("no headless GL context");
        return false;
    }
    gui::UIManager::sharedManager()->init(kFont);
    return true;
}

void finish(benchmark::State& state)
{
    state.counters["paragraphs_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kParagraphs, benchmark::Counter::kIsRate);
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    gui::UIManager::sharedManager()->uninit();
}

// Laying out 100 paragraphs of rich text in one widget 400 units wide, per iteration: each
// paragraph a flowing run, an inline image, a highlighted run in a second format, a label
// and a line break; parsing, measuring, wrapping and making the text images.
void BM_RichTextParagraphs(benchmark::State& state)
{
    if (!prepare(state))
    {
        return;
    }
    gui::loadTextFormatFromMemory(kFormats, std::char_traits<char>::length(kFormats));
    auto* icon = new gui::IImage();
    icon->setBlock({0.0f, 0.0f, 20.0f, 20.0f});
    gui::registerRichTextImage(1, icon);
    icon->release();
    std::vector<std::string> paragraphs;
    for (int i = 0; i < kParagraphs; ++i)
    {
        paragraphs.push_back("<text font=\"1\">" + sentence(i) +
                             "</text><image id=\"1\"/><text font=\"2\">Ace!</text>"
                             "<label font=\"1\" name=\"more\" data=\"" +
                             std::to_string(i) + "\">more</label><r font=\"1\"/>");
    }

    for (auto _ : state)
    {
        auto* text = new gui::RichText();
        text->setSize(engine2d::SGSize(kWidth, 0.0f), false);
        for (const std::string& paragraph : paragraphs)
        {
            text->append(paragraph);
        }
        benchmark::DoNotOptimize(text->getTop());
        text->release();
        engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    }
    finish(state);
    gui::resetRichTextImages();
    gui::resetTextFormats();
}
BENCHMARK(BM_RichTextParagraphs)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the same words as plain label images of the same width and font size, each
// broken into lines by the label itself.
void BM_PlainLabelParagraphs(benchmark::State& state)
{
    if (!prepare(state))
    {
        return;
    }
    std::vector<std::string> paragraphs;
    for (int i = 0; i < kParagraphs; ++i)
    {
        paragraphs.push_back(sentence(i) + " Ace! more");
    }

    for (auto _ : state)
    {
        for (const std::string& paragraph : paragraphs)
        {
            auto* label = new gui::LabelImage();
            label->setFontSize(18, false);
            label->setBlock({0.0f, 0.0f, kWidth, 200.0f});
            label->setText(paragraph);
            benchmark::DoNotOptimize(label->getTextHeight(0));
            label->release();
        }
    }
    finish(state);
}
BENCHMARK(BM_PlainLabelParagraphs)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
