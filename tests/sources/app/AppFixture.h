#pragma once

#include "app/config_files.h"
#include "app/pak_helpers.h"
#include "lib/engine2d/core/platform/FileUtilsFixture.h"

namespace app_test
{

// The file utilities' fixture; the configuration sources and the record of the mounted paks
// are forgotten before and after.
class AppFixture : public engine2d::test::FileUtilsFixture
{
protected:
    void SetUp() override
    {
        closeAllConfigFiles();
        app::forgetMountedPaks();
        FileUtilsFixture::SetUp();
    }

    void TearDown() override
    {
        closeAllConfigFiles();
        app::forgetMountedPaks();
        FileUtilsFixture::TearDown();
    }
};

} // namespace app_test
