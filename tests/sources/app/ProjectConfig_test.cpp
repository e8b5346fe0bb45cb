/*
 * Checks that normalize() rewrites the configured paths with forward slashes, closes directories
 * with a slash and shortens paths inside the project to $PROJDIR.
 */
#include "app/ProjectConfig.h"

#include <gtest/gtest.h>

namespace
{

TEST(ProjectConfig, NormalisesPathsToTheProjectDirectory)
{
    struct Case
    {
        const char* name;
        const char* projectDir;
        const char* scriptFile;
        const char* writablePath;
        const char* packagePath;
        const char* expectedDir;
        const char* expectedScript;
        const char* expectedWritable;
        const char* expectedPackage;
    };
    // Relative paths count as inside the project, so "b" becomes "$PROJDIR/b", while "/other"
    // stays as it is. Package paths are treated piece by piece between the semicolons. Empty paths
    // stay empty.
    const Case cases[] = {
        {"defaults", "", "$PROJDIR/scripts/main.lua", "", "", "", "$PROJDIR/scripts/main.lua", "",
         ""},
        {"inside the project", "/p/", "/p/x/main.lua", "", "", "/p/", "$PROJDIR/x/main.lua",
         "$PROJDIR/", ""},
        {"backslashes and a missing slash", "C:\\p", "s\\main.lua", "\\w", "", "C:/p/",
         "$PROJDIR/s/main.lua", "/w/", ""},
        {"package path pieces", "/p", "/q/main.lua", "/p/save", "/p/a;b;/other;", "/p/",
         "/q/main.lua", "$PROJDIR/save/", "$PROJDIR/a;$PROJDIR/b;/other;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProjectConfig config;
        config.projectDir = c.projectDir;
        config.scriptFile = c.scriptFile;
        config.writablePath = c.writablePath;
        config.packagePath = c.packagePath;
        // All fields are set before this call, because the other paths are measured against the
        // project directory.
        config.normalize();
        EXPECT_EQ(config.projectDir, c.expectedDir);
        EXPECT_EQ(config.scriptFile, c.expectedScript);
        EXPECT_EQ(config.writablePath, c.expectedWritable);
        EXPECT_EQ(config.packagePath, c.expectedPackage);
    }
}

} // namespace
