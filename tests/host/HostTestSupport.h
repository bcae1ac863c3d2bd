// Shared by the host model tests: a private host folder on disk, and a fresh
// host stand-in with the module's image-resolution globals reset around each test.
#pragma once
#include "host/ImageFiles.h"
#include "hostsim/HostControl.h"
#include "rtl/FolderTools.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

// The file a module path names: the module builds names with '\\', which
// native builds turn into '/' where they touch the disk.
inline std::string OnDisk(std::string name)
{
    if (std::filesystem::path::preferred_separator == '/')
        std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// The host stand-in emptied, the host folder pointed at a private folder,
// texture folders not yet loaded and no missing-image handler.
class THostTest : public testing::Test {
protected:
    void SetUp() override
    {
        hsim_Reset();
        FSavedExeFolder = ExeFolder;
        ExeFolder = HostFolder.NativeName();
        TextureDirs.reset();
        MissingImageHandler = nullptr;
    }

    void TearDown() override
    {
        MissingImageHandler = nullptr;
        TextureDirs.reset();
        ExeFolder = FSavedExeFolder;
        hsim_Reset();
    }

public:
    static HsimMaterial Read(tsxMATERIAL handle)
    {
        HsimMaterial m;
        std::memset(&m, 0, sizeof m);
        EXPECT_EQ(hsim_ReadMaterial(handle, &m), 1) << "no host material " << handle;
        return m;
    }

    static void Write(tsxMATERIAL handle, const HsimMaterial& m) { ASSERT_EQ(hsim_WriteMaterial(handle, &m), 1); }

    TTempFolder HostFolder{"host"};

private:
    std::string FSavedExeFolder;
};
