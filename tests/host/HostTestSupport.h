// Shared by the host model tests: a private host folder on disk, and a fresh
// host stand-in with the module's image-resolution globals reset around each test.
#pragma once
#include "host/ImageFiles.h"
#include "hostsim/HostControl.h"
#include "rtl/FolderTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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

// A folder of its own under the temporary folder, removed with everything in it.
class TTempFolder {
public:
    TTempFolder()
    {
        static std::atomic<int> counter{0};
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        FPath = std::filesystem::temp_directory_path() /
                ("qm_host_" + std::to_string(stamp) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(FPath);
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The folder with a trailing separator, as the module's folder strings are.
    std::string Path() const { return (FPath / "").string(); }
    // Name of `relative` ('/' between folders) inside the folder.
    std::string Name(const std::string& relative) const { return (FPath / relative).make_preferred().string(); }

    std::string Write(const std::string& relative, const std::string& content = "image")
    {
        std::filesystem::path file = FPath / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return Name(relative);
    }

private:
    std::filesystem::path FPath;
};

// The host stand-in emptied, the host folder pointed at a private folder,
// texture folders not yet loaded and no missing-image handler.
class THostTest : public testing::Test {
protected:
    void SetUp() override
    {
        hsim_Reset();
        FSavedExeFolder = ExeFolder;
        ExeFolder = HostFolder.Path();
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

    TTempFolder HostFolder;

private:
    std::string FSavedExeFolder;
};
