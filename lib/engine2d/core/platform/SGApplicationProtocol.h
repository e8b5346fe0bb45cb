#pragma once

namespace engine2d
{

// Language codes of getCurrentLanguage.
enum SGLanguageType
{
    kLanguageEnglish = 0,
    kLanguageChinese = 1,
    kLanguageFrench = 2,
    kLanguageItalian = 3,
    kLanguageGerman = 4,
    kLanguageSpanish = 5,
    // Dutch (6) has no name of its own.
    kLanguageRussian = 7,
    kLanguageKorean = 8,
    kLanguageJapanese = 9,
    kLanguageHungarian = 10,
    kLanguagePortuguese = 11,
    kLanguageArabic = 12,
    kLanguageChineseTW = 13,
};

// Platform codes of getTargetPlatform.
enum SGTargetPlatform
{
    kTargetWindows = 0,
    kTargetLinux = 1,
    kTargetMacOS = 2,
    kTargetAndroid = 3,
    kTargetIphone = 4,
    kTargetIpad = 5,
    kTargetBlackBerry = 6,
    kTargetNaCl = 7,
    kTargetEmscripten = 8,
    kTargetTizen = 9,
};

// What the game's application object implements: the three life-cycle hooks, and the
// platform's answers about the frame rate, language and device.
class SGApplicationProtocol
{
public:
    virtual ~SGApplicationProtocol() = default;

    // Sets up the director, search paths and scripts; true starts the frame loop.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
    virtual void setAnimationInterval(double seconds) = 0;
    // An SGLanguageType value.
    virtual int getCurrentLanguage() = 0;
    // An SGTargetPlatform value.
    virtual int getTargetPlatform() = 0;
};

} // namespace engine2d
