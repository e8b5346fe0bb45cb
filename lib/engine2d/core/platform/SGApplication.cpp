/*
 * Ties the game's application object to the frame driver and answers its questions about language
 * and device. The shared instance, the driver and the platform code are file-level variables
 * without locks. The driver must be set before launch, which runs the launch hook and then hands
 * control to it. The language is worked out afresh on each call from the environment's locale
 * name.
 */
#include "core/platform/SGApplication.h"

#include "core/log/SGLog.h"
#include "core/platform/SGMainLoopCaller.h"

#include <cstdlib>

namespace engine2d
{

namespace
{
SGApplication* sharedApplicationInstance = nullptr;
SGMainLoopCaller* installedCaller = nullptr;
int targetPlatform = kTargetIphone;

struct LanguageEntry
{
    const char* code;
    int language;
};

// Compared in this order; Chinese is decided first, by its script.
constexpr LanguageEntry kLanguages[] = {
    {"en", kLanguageEnglish},   {"fr", kLanguageFrench},     {"it", kLanguageItalian},
    {"de", kLanguageGerman},    {"es", kLanguageSpanish},    {"nl", 6},
    {"ru", kLanguageRussian},   {"ko", kLanguageKorean},     {"ja", kLanguageJapanese},
    {"hu", kLanguageHungarian}, {"pt", kLanguagePortuguese}, {"ar", kLanguageArabic},
};

// Whether a Chinese locale writes traditional characters: an explicit script, or a territory
// that uses them.
bool isTraditionalChinese(const std::string& rest)
{
    // Matches anywhere after the language letters, case-sensitively: "_TW.UTF-8" and "-Hant-HK"
    // are traditional, "_CN.UTF-8" is not.
    for (const char* marker : {"Hant", "TW", "HK", "MO", "hant"})
    {
        if (rest.find(marker) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}
} // namespace

SGApplication::SGApplication()
{
    sharedApplicationInstance = this;
}

SGApplication::~SGApplication()
{
    // A newer instance may have replaced this one; destroying the older must not clear the newer's
    // pointer.
    if (sharedApplicationInstance == this)
    {
        sharedApplicationInstance = nullptr;
    }
}

SGApplication* SGApplication::sharedApplication()
{
    return sharedApplicationInstance;
}

int SGApplication::launch()
{
    if (!onLaunch())
    {
        // A refused launch also returns 0, so callers cannot tell the outcomes apart by the
        // result.
        return 0;
    }
    if (installedCaller == nullptr)
    {
        SGLogError("application: launched without a frame driver; no frame will run");
        return 0;
    }
    installedCaller->startMainLoop();
    return 0;
}

void SGApplication::setAnimationInterval(double seconds)
{
    // Without a driver the interval is dropped, not kept for one installed later.
    if (installedCaller != nullptr)
    {
        installedCaller->setAnimationInterval(seconds);
    }
}

int SGApplication::getCurrentLanguage()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first non-empty one decides, even if
        // unrecognised: LC_ALL=C gives English despite LANG=de_DE.
        if (value != nullptr && value[0] != '\0')
        {
            return languageForLocale(value);
        }
    }
    return kLanguageEnglish;
}

int SGApplication::getTargetPlatform()
{
    return targetPlatform;
}

void SGApplication::setMainLoopCaller(SGMainLoopCaller* caller)
{
    installedCaller = caller;
}

SGMainLoopCaller* SGApplication::getMainLoopCaller()
{
    return installedCaller;
}

void SGApplication::setTargetPlatform(int platform)
{
    targetPlatform = platform;
}

int SGApplication::languageForLocale(const std::string& locale)
{
    // "ll", "ll_TT", "ll-Script-TT", each optionally followed by ".codeset" or "@modifier".
    size_t end = 0;
    // "de_DE.UTF-8" stops at the underscore, leaving "de"; "C" leaves an empty string, which
    // matches no entry and ends as English.
    while (end < locale.size() && locale[end] >= 'a' && locale[end] <= 'z')
    {
        ++end;
    }
    const std::string language = locale.substr(0, end);
    if (language == "zh")
    {
        return isTraditionalChinese(locale.substr(end)) ? kLanguageChineseTW : kLanguageChinese;
    }
    for (const LanguageEntry& entry : kLanguages)
    {
        if (language == entry.code)
        {
            return entry.language;
        }
    }
    return kLanguageEnglish;
}

} // namespace engine2d
