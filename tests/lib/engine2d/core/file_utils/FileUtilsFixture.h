#pragma once

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/DebugLogSink.h"
#include "core/platform/linux/SGFileUtilsLinux.h"
#include "core/user_default/SGUserDefault.h"
#include "package/pak_mount.h"
#include "pakwriter/PakWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine2d::test
{

// Each test gets fresh shared file utilities over a fresh temporary folder: the bundle in
// "bundle/", the writable folder "writable/" and the cache folder "cache/", reading paks with
// the pak library. The process-wide file utilities, user defaults, log sink and autorelease
// pools start and end clean.
class FileUtilsFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        resetGlobals();
        SGFileUtils::setPakOpener(&pak::openMountedPak);
        m_folder.makeFolder("bundle");
        m_folder.makeFolder("writable");
        m_folder.makeFolder("cache");
        m_fileUtils = static_cast<SGFileUtilsLinux*>(SGFileUtils::sharedFileUtils());
        m_fileUtils->setBundlePath(bundlePath().c_str());
        m_fileUtils->setWritablePath(writablePath().c_str());
        m_fileUtils->setCachePath(m_folder.file("cache/").c_str());
    }

    void TearDown() override
    {
        resetGlobals();
    }

    static void resetGlobals()
    {
        SGUserDefault::purgeSharedUserDefault();
        DebugLogSink::getInstance()->reset();
        SGFileUtils::purgeFileUtils();
        SGAutoreleasePoolManager::purgeSharedManager();
    }

    std::string bundlePath() const
    {
        return m_folder.file("bundle/");
    }

    std::string writablePath() const
    {
        return m_folder.file("writable/");
    }

    // Writes a text file below the temporary folder.
    void writeText(const std::string& name, const std::string& text) const
    {
        m_folder.write(name, toBytes(text));
    }

    std::string readText(const std::string& name) const
    {
        const std::vector<uint8_t> bytes = m_folder.read(name);
        return std::string(bytes.begin(), bytes.end());
    }

    // Writes a pak of text entries below the temporary folder and returns its path.
    std::string writePak(const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& entries,
                         bool isCompressed = false) const
    {
        pak::PakWriter writer;
        for (const auto& [entryName, text] : entries)
        {
            EXPECT_TRUE(writer.addFile(entryName, toBytes(text), isCompressed));
        }
        EXPECT_TRUE(writer.writeTo(m_folder.file(name)));
        return m_folder.file(name);
    }

    // getFileData as text; "<null>" for an empty result.
    std::string readThroughFileUtils(const std::string& name) const
    {
        const engine2d::ByteBuffer data = m_fileUtils->getFileData(name.c_str(), "rb");
        return !data.empty() ? std::string(data.chars(), data.size()) : "<null>";
    }

    TempFolder m_folder;
    SGFileUtilsLinux* m_fileUtils = nullptr;
};

} // namespace engine2d::test
