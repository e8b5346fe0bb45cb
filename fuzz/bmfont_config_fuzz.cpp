// Parses arbitrary bytes as a bitmap-font description, then lays out, wraps and aligns a text
// with whatever font came out.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/label_nodes/SGBMFontConfiguration.h"
#include "core/label_nodes/bmfont_layout.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace engine2d;
    {
        auto* font = new SGBMFontConfiguration();
        const std::string text(reinterpret_cast<const char*>(data), size);
        if (font->parseConfigText(text, "fonts/fuzz.fnt") != nullptr)
        {
            // Every code unit the font defines, a line feed and a space, twice over.
            std::u16string sample;
            for (unsigned int code : *font->getCharacterSet())
            {
                sample.push_back(static_cast<char16_t>(code));
                if (sample.size() % 7 == 0)
                {
                    sample += u" \n";
                }
            }
            sample += sample;
            const BMFontLayout layout =
                layoutBMFontText(*font, sample, 1.0f, SGPoint(), SGSize(256, 256));
            for (bool withoutSpaces : {false, true})
            {
                const std::u16string wrapped =
                    wrapBMFontText(sample, layout, 40.0f, 1.0f, withoutSpaces);
                BMFontLayout again =
                    layoutBMFontText(*font, wrapped, 1.0f, SGPoint(), SGSize(256, 256));
                alignBMFontLines(wrapped, again, kSGTextAlignmentCenter);
            }
        }
        font->release();
    }
    // Page names are resolved into autoreleased strings.
    SGAutoreleasePoolManager::purgeSharedManager();
    return 0;
}
