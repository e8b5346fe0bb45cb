/*
 * Loads the enciphered channel configuration and compares its "meta" section with the values in
 * TQAPlatformInfoCenter. isValid first calls isFileExist, which besides testing the path also
 * reads, deciphers and parses the file, and then validateSections, which builds the message for
 * getParseMessage. The section getters point into the one stored document, so their pointers last
 * until the next read or reset. The info centre must be filled in before validation, or the
 * comparisons run against its defaults.
 */
#include "platformkit/TQAPlatformConfigHelper.h"

#include "platformkit/TQAPlatformInfoCenter.h"
#include "platformkit/crypto/TQAEncryptionHelper.h"
#include "platformkit/kit_debug_log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platformkit
{

namespace
{

// A channel configuration is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxConfigBytes = 1024 * 1024;

} // namespace

TQAPlatformConfigHelper& TQAPlatformConfigHelper::sharedInstance()
{
    static TQAPlatformConfigHelper helper;
    return helper;
}

void TQAPlatformConfigHelper::setConfigPath(const std::optional<std::string>& path)
{
    m_configPath = path;
}

const std::optional<std::string>& TQAPlatformConfigHelper::getConfigPath() const
{
    return m_configPath;
}

bool TQAPlatformConfigHelper::isFileExist()
{
    return isFileExist(m_configPath);
}

bool TQAPlatformConfigHelper::isFileExist(const std::optional<std::string>& path)
{
    if (!path)
    {
        PLATFORMKIT_DEBUG_LOG("file path is nil!");
        return false;
    }
    std::error_code error;
    // With the error_code overload a missing or unreachable path gives false instead of an
    // exception; a directory is refused as well.
    if (!std::filesystem::is_regular_file(*path, error))
    {
        return false;
    }
    // Dropped before the steps that can fail, so a file that is too large or does not decipher
    // leaves null sections, not those of an earlier file. A missing path or file returns above and
    // leaves the earlier sections in place.
    m_document.reset();
    const std::uintmax_t size = std::filesystem::file_size(*path, error);
    // The limit itself is allowed: 1048576 bytes pass, 1048577 do not. The result is still true
    // because the file exists; the null sections then make validateSections report a parse error.
    if (error || size > kMaxConfigBytes)
    {
        PLATFORMKIT_DEBUG_LOG("config file cannot be read or is too large");
        return true;
    }
    std::ifstream file(*path, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::string content((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    const std::optional<std::string> plaintext =
        TQAEncryptionHelper::sharedInstance().decryptContent(content);
    if (plaintext)
    {
        readSections(*plaintext);
    }
    return true;
}

void TQAPlatformConfigHelper::readSections(std::string_view plaintext)
{
    m_document = parseJsonObject(plaintext);
}

bool TQAPlatformConfigHelper::isValid()
{
    // This call also loads the sections that validateSections needs, so it cannot be dropped or
    // moved below.
    if (!isFileExist())
    {
        m_parseMessage = "Config file does not exist!\n";
        return false;
    }
    return validateSections();
}

bool TQAPlatformConfigHelper::validateSections()
{
    // Starts as a failure to which lines are appended; success replaces the whole text at the end.
    m_parseMessage = "Invalid config file!\n";
    const rapidjson::Value* meta = getMetaInfo();
    if (meta == nullptr)
    {
        PLATFORMKIT_DEBUG_LOG("config file parse error!");
        m_parseMessage += "Config file parse error!\n";
        return false;
    }
    const TQAPlatformInfoCenter& center = TQAPlatformInfoCenter::sharedInstance();
    // The checks below do not return early, so the message gathers every mismatch. A wrong
    // channelId and a wrong version, for example, leave the opening line followed by two reasons.
    bool isOk = true;
    const long long platform = readInteger(meta, "platform");
    // Compared as long long, before the narrowing that the log line does, so a value outside the
    // int range cannot wrap round to a matching id.
    if (platform != center.platformId)
    {
        PLATFORMKIT_DEBUG_LOG("This config file does not match this channel please check the "
                              "platform is jailbreak or offical! PlatformId is %i\n",
                              static_cast<int>(platform));
        m_parseMessage += "This config file does not match this channel please check the "
                          "platform is jailbreak or offical!";
        isOk = false;
    }
    if (readInteger(meta, "channelId") != center.channelId)
    {
        PLATFORMKIT_DEBUG_LOG("The config file does not match this channel due to the channel id!");
        m_parseMessage += "The config file does not match this channel!\n";
        isOk = false;
    }
    if (readString(meta, "version") != center.version)
    {
        PLATFORMKIT_DEBUG_LOG(
            "The config file does not match this channel due to the version number!");
        m_parseMessage += "The config file does not match this channel due to the version number!\n";
        isOk = false;
    }
    PLATFORMKIT_DEBUG_LOG("bundle id is %s", center.bundleIdentifier.c_str());
    const bool isPackageMatching = readString(meta, "packageName") == center.bundleIdentifier;
    if (!isPackageMatching)
    {
        PLATFORMKIT_DEBUG_LOG("The config file is invalid due to the bundleId!");
        m_parseMessage += "The config file is invalid due to the bundleId!\n";
        isOk = false;
    }
    if (isPackageMatching && isOk)
    {
        m_parseMessage = "This config file is valid!\n";
        return true;
    }
    return false;
}

const std::string& TQAPlatformConfigHelper::getParseMessage() const
{
    return m_parseMessage;
}

const rapidjson::Value* TQAPlatformConfigHelper::getMetaInfo() const
{
    return findObject(m_document.get(), "meta");
}

const rapidjson::Value* TQAPlatformConfigHelper::getInitialInfo() const
{
    return findObject(m_document.get(), "init");
}

const rapidjson::Value* TQAPlatformConfigHelper::getLoginInfo() const
{
    return findObject(m_document.get(), "login");
}

const rapidjson::Value* TQAPlatformConfigHelper::getPayInfo() const
{
    return findObject(m_document.get(), "pay");
}

void TQAPlatformConfigHelper::reset()
{
    m_configPath.reset();
    m_parseMessage.clear();
    m_document.reset();
}

} // namespace platformkit
