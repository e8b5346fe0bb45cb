#pragma once

#include "app/config_files.h"
#include "app/pak_helpers.h"
#include "lib/engine2d/core/file_utils/FileUtilsFixture.h"
#include "package/pak_mount.h"

namespace app_test
{

// The file utilities' fixture, with damaged pak entries handled as the launch sets them; the
// configuration sources, the record of the mounted paks and the last seeding failure are
// forgotten before and after.
class AppFixture : public engine2d::test::FileUtilsFixture
{
protected:
    void SetUp() override
    {
        closeAllConfigFiles();
        app::resetPakStartState();
        FileUtilsFixture::SetUp();
        pak::setDamagedEntryHandler(&app::noteDamagedGamePakEntry);
    }

    void TearDown() override
    {
        pak::setDamagedEntryHandler(nullptr);
        closeAllConfigFiles();
        app::resetPakStartState();
        FileUtilsFixture::TearDown();
    }
};

} // namespace app_test
