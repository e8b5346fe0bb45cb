#pragma once

#include "platformkit/kit_json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platformkit
{

// Reads the enciphered channel configuration file (Base64 of AES-128-ECB of a JSON object),
// keeps its four sections and checks the "meta" section against the running adaptor and the
// application, explaining the result in parseMessage. Main thread only.
class TQAPlatformConfigHelper
{
public:
    static TQAPlatformConfigHelper& sharedInstance();

    void setConfigPath(const std::optional<std::string>& path);
    const std::optional<std::string>& getConfigPath() const;

    bool isFileExist();
    // True exactly when the file exists; reads it and stores its sections (null sections when
    // its content does not decipher to a JSON object).
    bool isFileExist(const std::optional<std::string>& path);
    // Reads the sections from deciphered content; every section null when it is no JSON object.
    void readSections(std::string_view plaintext);

    // Full validation; afterwards parseMessage explains the result.
    bool isValid();
    // The checks of the sections read last against the adaptor and the application.
    bool validateSections();

    const std::string& getParseMessage() const;
    const rapidjson::Value* getMetaInfo() const;
    const rapidjson::Value* getInitialInfo() const;
    const rapidjson::Value* getLoginInfo() const;
    const rapidjson::Value* getPayInfo() const;

    // Forgets the path, the message and the sections (tests).
    void reset();

private:
    TQAPlatformConfigHelper() = default;

    std::optional<std::string> m_configPath;
    std::string m_parseMessage;
    std::shared_ptr<KitJson> m_document;
};

} // namespace platformkit
