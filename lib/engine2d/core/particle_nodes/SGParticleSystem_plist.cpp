// Particle property lists: a flat dictionary of text values, read key by key into the system.
#include "core/particle_nodes/SGParticleSystem.h"

#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/image/SGImage.h"
#include "core/log/SGLog.h"
#include "core/particle_nodes/embedded_particle_image.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine2d
{

namespace
{

// A number key as the C library reads it; a missing key, text without a number, and values
// a float cannot hold (infinities, NaN, beyond its range) all read as 0, the default.
float readFloat(SGDictionary* dictionary, const char* key)
{
    const double value = dictionary->valueForKey(key)->doubleValue();
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
    {
        return 0.0f;
    }
    return static_cast<float>(value);
}

// An integer key; 0 when missing or not a number. Out-of-range text saturates instead of
// reading as whatever atoi makes of it.
long readInteger(SGDictionary* dictionary, const char* key)
{
    const char* text = dictionary->valueForKey(key)->getCString();
    return std::strtol(text, nullptr, 10);
}

sgColor4F readColor(SGDictionary* dictionary, const char* red, const char* green, const char* blue,
                    const char* alpha)
{
    sgColor4F color;
    color.r = readFloat(dictionary, red);
    color.g = readFloat(dictionary, green);
    color.b = readFloat(dictionary, blue);
    color.a = readFloat(dictionary, alpha);
    return color;
}

// The file a system's dictionary came from, for its log lines.
const char* sourceName(const std::string& plistFile)
{
    return plistFile.empty() ? "(a dictionary)" : plistFile.c_str();
}

std::string directoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Restores the file utilities' popup-notify setting when it goes out of scope.
class QuietFileUtils
{
public:
    QuietFileUtils() : m_wasNotifying(SGFileUtils::sharedFileUtils()->isPopupNotify())
    {
        SGFileUtils::sharedFileUtils()->setPopupNotify(false);
    }

    ~QuietFileUtils()
    {
        SGFileUtils::sharedFileUtils()->setPopupNotify(m_wasNotifying);
    }

private:
    bool m_wasNotifying;
};

} // namespace

bool SGParticleSystem::initWithFile(const char* plistFile)
{
    if (plistFile == nullptr)
    {
        return false;
    }
    m_plistFile = SGFileUtils::sharedFileUtils()->fullPathForFilename(plistFile);
    auto dictionary = Retained<SGDictionary>::adopt(
        SGDictionary::createWithContentsOfFileThreadSafe(m_plistFile));
    if (!dictionary)
    {
        // The property-list reader logged the file and the cause.
        return false;
    }
    return initWithDictionary(dictionary.get(), directoryOf(plistFile).c_str());
}

bool SGParticleSystem::initWithDictionary(SGDictionary* dictionary, const char* directory)
{
    if (dictionary == nullptr)
    {
        return false;
    }
    const long maxParticles = readInteger(dictionary, "maxParticles");
    if (maxParticles < 0)
    {
        SGLogError("SGParticleSystem %s: refused maxParticles %ld", sourceName(m_plistFile),
                   maxParticles);
        return false;
    }
    unsigned int count = static_cast<unsigned int>(maxParticles);
    if (maxParticles > long(kSGParticleMaxCount))
    {
        SGLogWarning("SGParticleSystem %s: maxParticles %ld lowered to %u",
                     sourceName(m_plistFile), maxParticles, kSGParticleMaxCount);
        count = kSGParticleMaxCount;
    }
    if (!initWithTotalParticles(count))
    {
        return false;
    }

    m_angle = readFloat(dictionary, "angle");
    m_angleVar = readFloat(dictionary, "angleVariance");
    m_duration = readFloat(dictionary, "duration");
    m_blendFunc.src = static_cast<unsigned int>(readInteger(dictionary, "blendFuncSource"));
    m_blendFunc.dst = static_cast<unsigned int>(readInteger(dictionary, "blendFuncDestination"));
    m_startColor = readColor(dictionary, "startColorRed", "startColorGreen", "startColorBlue",
                             "startColorAlpha");
    m_startColorVar = readColor(dictionary, "startColorVarianceRed", "startColorVarianceGreen",
                                "startColorVarianceBlue", "startColorVarianceAlpha");
    m_endColor = readColor(dictionary, "finishColorRed", "finishColorGreen", "finishColorBlue",
                           "finishColorAlpha");
    m_endColorVar = readColor(dictionary, "finishColorVarianceRed", "finishColorVarianceGreen",
                              "finishColorVarianceBlue", "finishColorVarianceAlpha");
    m_startSize = readFloat(dictionary, "startParticleSize");
    m_startSizeVar = readFloat(dictionary, "startParticleSizeVariance");
    m_endSize = readFloat(dictionary, "finishParticleSize");
    m_endSizeVar = readFloat(dictionary, "finishParticleSizeVariance");
    // The file's source position places the node; the emitter's source stays at its origin.
    setPosition(readFloat(dictionary, "sourcePositionx"), readFloat(dictionary, "sourcePositiony"));
    m_posVar.x = readFloat(dictionary, "sourcePositionVariancex");
    m_posVar.y = readFloat(dictionary, "sourcePositionVariancey");
    m_startSpin = readFloat(dictionary, "rotationStart");
    m_startSpinVar = readFloat(dictionary, "rotationStartVariance");
    m_endSpin = readFloat(dictionary, "rotationEnd");
    m_endSpinVar = readFloat(dictionary, "rotationEndVariance");

    const long emitterType = readInteger(dictionary, "emitterType");
    if (emitterType == kSGParticleModeGravity)
    {
        m_emitterMode = kSGParticleModeGravity;
        m_gravity.x = readFloat(dictionary, "gravityx");
        m_gravity.y = readFloat(dictionary, "gravityy");
        m_speed = readFloat(dictionary, "speed");
        m_speedVar = readFloat(dictionary, "speedVariance");
        m_radialAccel = readFloat(dictionary, "radialAcceleration");
        m_radialAccelVar = readFloat(dictionary, "radialAccelVariance");
        m_tangentialAccel = readFloat(dictionary, "tangentialAcceleration");
        m_tangentialAccelVar = readFloat(dictionary, "tangentialAccelVariance");
        m_rotationIsDir = dictionary->valueForKey("rotationIsDir")->boolValue();
    }
    else if (emitterType == kSGParticleModeRadius)
    {
        m_emitterMode = kSGParticleModeRadius;
        m_startRadius = readFloat(dictionary, "maxRadius");
        m_startRadiusVar = readFloat(dictionary, "maxRadiusVariance");
        m_endRadius = readFloat(dictionary, "minRadius");
        m_endRadiusVar = 0.0f;
        m_rotatePerSecond = readFloat(dictionary, "rotatePerSecond");
        m_rotatePerSecondVar = readFloat(dictionary, "rotatePerSecondVariance");
    }
    else
    {
        SGLogError("SGParticleSystem %s: unknown emitterType %ld", sourceName(m_plistFile),
                   emitterType);
        return false;
    }

    m_life = readFloat(dictionary, "particleLifespan");
    m_lifeVar = readFloat(dictionary, "particleLifespanVariance");
    m_emissionRate = static_cast<float>(m_totalParticles) / m_life;

    // A batched system draws with its batch node's texture.
    if (m_batchNode != nullptr)
    {
        return true;
    }
    m_opacityModifyRGB = false;
    return loadPlistTexture(dictionary, directory != nullptr ? directory : "");
}

bool SGParticleSystem::loadPlistTexture(SGDictionary* dictionary, const std::string& directory)
{
    // A file name is always looked up in the property list's own folder.
    const std::string fileName = dictionary->valueForKey("textureFileName")->getString();
    const size_t slash = fileName.rfind('/');
    const std::string name =
        directory + (slash == std::string::npos ? fileName : fileName.substr(slash + 1));
    if (!name.empty())
    {
        SGTexture2D* texture = nullptr;
        {
            const QuietFileUtils quiet;
            texture = SGTextureCache::sharedTextureCache()->addImage(name.c_str());
        }
        if (texture != nullptr)
        {
            setTexture(texture);
            return true;
        }
    }

    const std::string& imageData = dictionary->valueForKey("textureImageData")->getString();
    if (imageData.empty())
    {
        return true;
    }
    auto image = Retained<SGImage>::adopt(decodeEmbeddedParticleImage(imageData));
    if (!image)
    {
        return false;
    }
    if (name.empty())
    {
        // Without a name there is no key: a shared one would hand every nameless image the
        // texture of the first.
        auto texture = Retained<SGTexture2D>::adopt(
            SGTextureCache::sharedTextureCache()->addUIImage(image.get(), nullptr));
        setTexture(texture.get());
        return true;
    }
    setTexture(SGTextureCache::sharedTextureCache()->addUIImage(image.get(), name.c_str()));
    return true;
}

} // namespace engine2d
