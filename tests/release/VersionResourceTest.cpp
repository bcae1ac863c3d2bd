// The version resource of each binary named on the command line, read back
// through the version API as Windows' file properties read it.
#include "QuillmereVersion.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> FilesFromCommandLine()
{
    std::vector<std::string> files;
    for (int i = 1; i < __argc; ++i) {
        std::string argument = __argv[i];
        if (argument.rfind("--gtest", 0) != 0)
            files.push_back(argument);
    }
    return files;
}

std::string FileName(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && _stricmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

// One file's version resource, or none.
class TVersionInfo {
public:
    explicit TVersionInfo(const std::string& file)
    {
        DWORD handle = 0;
        DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
        if (size == 0)
            return;
        FData.resize(size);
        if (!GetFileVersionInfoA(file.c_str(), 0, size, FData.data()))
            FData.clear();
    }

    bool Found() const { return !FData.empty(); }

    const VS_FIXEDFILEINFO* Fixed()
    {
        return static_cast<const VS_FIXEDFILEINFO*>(Query("\\"));
    }

    // A text of the first language the resource lists.
    std::string Text(const char* name)
    {
        auto* translation = static_cast<const WORD*>(Query("\\VarFileInfo\\Translation"));
        if (!translation)
            return "(no translation)";
        char path[128];
        std::snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1], name);
        auto* text = static_cast<const char*>(Query(path));
        return text ? text : "(missing)";
    }

private:
    std::vector<char> FData;

    void* Query(const char* path)
    {
        void* value = nullptr;
        UINT length = 0;
        if (FData.empty() || !VerQueryValueA(FData.data(), path, &value, &length) || length == 0)
            return nullptr;
        return value;
    }
};

TEST(VersionResource, EachBinaryNamesProductMakerDescriptionAndVersion)
{
    std::vector<std::string> files = FilesFromCommandLine();
    ASSERT_FALSE(files.empty()) << "name the binaries to check on the command line";
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        TVersionInfo info(file);
        ASSERT_TRUE(info.Found()) << "no version resource";
        EXPECT_EQ("Quillmere", info.Text("ProductName"));
        EXPECT_EQ("Wendlecroft", info.Text("CompanyName"));
        EXPECT_NE("(missing)", info.Text("FileDescription"));
        EXPECT_EQ(QM_VERSION_TEXT, info.Text("FileVersion"));
        EXPECT_EQ(QM_VERSION_TEXT, info.Text("ProductVersion"));
        EXPECT_STRCASEEQ(FileName(file).c_str(), info.Text("OriginalFilename").c_str());

        // The numbers of the fixed part, which Windows compares when it
        // replaces a file, say what the text says.
        const VS_FIXEDFILEINFO* fixed = info.Fixed();
        ASSERT_NE(nullptr, fixed);
        EXPECT_EQ(0xFEEF04BDu, fixed->dwSignature);
        unsigned major = 0, minor = 0, patch = 0;
        ASSERT_GE(std::sscanf(info.Text("FileVersion").c_str(), "%u.%u.%u", &major, &minor, &patch), 2);
        EXPECT_EQ(MAKELONG(minor, major), fixed->dwFileVersionMS);
        EXPECT_EQ(MAKELONG(0, patch), fixed->dwFileVersionLS);
        EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
        EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
        EXPECT_EQ(EndsWith(file, ".exe") ? DWORD(VFT_APP) : DWORD(VFT_DLL), fixed->dwFileType);
    }
}

}  // namespace
