#pragma once

#include "app/config_files.h"
#include "lib/engine2d/core/platform/FileUtilsFixture.h"

namespace app_test
{

// The file utilities' fixture, with the configuration handles closed before and after.
class AppFixture : public engine2d::test::FileUtilsFixture
{
protected:
    void SetUp() override
    {
        closeAllConfigFiles();
        FileUtilsFixture::SetUp();
    }

    void TearDown() override
    {
        closeAllConfigFiles();
        FileUtilsFixture::TearDown();
    }
};

} // namespace app_test
