#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

#include <string>

namespace engine2d
{

class SGDictionary;

// The process-wide store of engine settings and GL capabilities: named values (strings,
// numbers, truth values) filled with built-in values at creation, with the GL driver's
// capabilities when the director attaches its view, and from configuration files. Main
// thread only.
class SGConfiguration : public SGObject
{
public:
    // Created, and initialised, on first use.
    static SGConfiguration* sharedConfiguration();
    // Destroys the store; the next sharedConfiguration makes a new one.
    static void purgeConfiguration();

    ~SGConfiguration() override;

    // Creates the value dictionary with the built-in keys; true.
    bool init();

    // Asks the current GL context for its capabilities and stores them, replacing earlier
    // values. Needs a current context; queries the context cannot answer are skipped and
    // leave no GL error behind.
    void gatherGPUInfo();
    // True when the extension text is known and contains the name.
    bool checkForGLExtension(const std::string& name) const;

    int getMaxTextureSize() const;
    int getMaxModelviewStackDepth() const;
    int getMaxTextureUnits() const;
    bool supportsNPOT() const;
    bool supportsPVRTC() const;
    bool supportsBGRA8888() const;
    bool supportsDiscardFramebuffer() const;
    bool supportsShareableVAO() const;

    // The text of a string value; the default for a missing key or another value class.
    const char* getCString(const char* key, const char* defaultValue = "") const;
    // A bool value, or a string's boolValue; the default otherwise.
    bool getBool(const char* key, bool defaultValue = false) const;
    // A double or integer value, or a string's doubleValue; the default otherwise.
    double getNumber(const char* key, double defaultValue = 0.0) const;
    // Null when absent.
    SGObject* getObject(const char* key) const;
    // Retains the object, replacing a value under the key; null objects are refused.
    void setObject(const char* key, SGObject* object);

    // Adds the "data" values of a configuration property list whose "metadata" has "format"
    // 1; keys already present keep their values. Then the director re-reads its settings.
    // Files that cannot be read or have another shape change nothing.
    void loadConfigFile(const char* path);
    // Adds the values of an already read configuration dictionary, as loadConfigFile.
    void loadConfigDictionary(SGDictionary* root);

    // Logs nothing; kept for callers.
    void dumpInfo() const;

private:
    SGConfiguration() = default;

    int m_maxTextureSize = 0;
    int m_maxModelviewStackDepth = 0;
    bool m_supportsPVRTC = false;
    bool m_supportsNPOT = false;
    bool m_supportsBGRA8888 = false;
    bool m_supportsDiscardFramebuffer = false;
    bool m_supportsShareableVAO = false;
    int m_maxSamplesAllowed = 0;
    int m_maxTextureUnits = 0;
    // A copy of the driver's extension text; empty until gatherGPUInfo.
    std::string m_glExtensions;
    bool m_hasGLExtensions = false;
    Retained<SGDictionary> m_valueDict;
};

} // namespace engine2d
