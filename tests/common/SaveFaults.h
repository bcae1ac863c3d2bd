// A save run once for each of its file calls with that one call failing,
// through the platform layer's fault seam: each run must leave the old file
// byte for byte, no temporary file, the memory as it was, and report what the
// save kind reports. The outcome of each run is printed as one row of a table.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "rtl/Platform.h"

// One file call of a save, named for the table: "create", "write 2", "flush".
struct TSaveStep {
    Platform::TFileCall Call;
    std::string Name;
};

// While it lives, every file call is counted; the one numbered FailAt (from
// 0) fails, and with FailAt = none nothing fails.
class TFileCallCounter {
public:
    static constexpr size_t None = static_cast<size_t>(-1);
    explicit TFileCallCounter(size_t failAt = None) : FFailAt(failAt)
    {
        Platform::SetFileFault([this](Platform::TFileCall call) {
            FCalls.push_back(call);
            return FCalls.size() - 1 == FFailAt;
        });
    }
    ~TFileCallCounter() { Platform::SetFileFault(nullptr); }
    TFileCallCounter(const TFileCallCounter&) = delete;
    TFileCallCounter& operator=(const TFileCallCounter&) = delete;

    bool Failed() const { return FFailAt < FCalls.size(); }
    std::vector<TSaveStep> Steps() const
    {
        static const char* const names[] = {"create", "write", "flush", "close", "replace"};
        std::vector<TSaveStep> steps;
        int writes = 0;
        for (Platform::TFileCall call : FCalls) {
            std::string name = names[static_cast<int>(call)];
            if (call == Platform::TFileCall::Write)
                name += " " + std::to_string(++writes);
            steps.push_back(TSaveStep{call, name});
        }
        return steps;
    }

private:
    size_t FFailAt;
    std::vector<Platform::TFileCall> FCalls;
};

struct TSaveFaultCase {
    std::string Kind;                  // the save, as the table names it
    std::filesystem::path Folder;      // where the file and its temporary lie
    std::string FileName;              // the file saved, inside Folder
    std::string OldBytes;              // what the file holds before each save
    std::function<void()> Reset;       // puts the memory state back before each save
    std::function<std::string()> Save; // runs the save; what it reported ("" for nothing)
    std::function<bool()> MemoryUnchanged;
    std::string MemoryName = "memory";  // what MemoryUnchanged looks at, for the table
    std::function<std::string(const TSaveStep&)> Expected;  // what the failed step must report
};

// The message of what `save` raised; "" when it raised nothing.
inline std::string ErrorOf(const std::function<void()>& save)
{
    try {
        save();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

inline std::string FileBytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// `text` with every occurrence of `from` replaced, so that rows do not show
// the test's temporary folder.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = 0; !from.empty() && (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// Runs the case's save without a fault to learn its steps, then once for each
// step with that step failing, and last once more without a fault, which must
// write new contents. Returns the steps.
inline std::vector<TSaveStep> FailEachStep(const TSaveFaultCase& c)
{
    const std::filesystem::path file = c.Folder / c.FileName;
    auto writeOld = [&] {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(c.OldBytes.data(), static_cast<std::streamsize>(c.OldBytes.size()));
    };
    writeOld();
    const std::vector<std::string> names = FolderNames(c.Folder);
    c.Reset();
    std::vector<TSaveStep> steps;
    {
        TFileCallCounter counter;
        EXPECT_EQ(c.Save(), "") << c.Kind << " fails without a fault";
        steps = counter.Steps();
    }
    EXPECT_FALSE(steps.empty());
    std::string folderText = c.Folder.string();
    std::replace(folderText.begin(), folderText.end(), '/', '\\');
    while (!folderText.empty() && folderText.back() == '\\')
        folderText.pop_back();
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(c.Kind + ", " + steps[i].Name + " failing");
        writeOld();
        c.Reset();
        std::string reported;
        {
            TFileCallCounter counter(i);
            reported = c.Save();
            EXPECT_TRUE(counter.Failed());
        }
        bool intact = FileBytesOf(file) == c.OldBytes;
        bool clean = FolderNames(c.Folder) == names;
        bool unchanged = c.MemoryUnchanged();
        EXPECT_TRUE(intact) << "the old file changed";
        EXPECT_TRUE(clean) << "files left behind";
        EXPECT_TRUE(unchanged) << "the memory state changed";
        EXPECT_EQ(reported, c.Expected(steps[i]));
        std::printf("save fault | %s | %s fails | old file %s | %s | %s %s | %s\n", c.Kind.c_str(),
                    steps[i].Name.c_str(), intact ? "intact" : "CHANGED", clean ? "no temporary" : "LEFT FILES",
                    c.MemoryName.c_str(), unchanged ? "unchanged" : "CHANGED",
                    reported.empty() ? "nothing reported"
                                     : Replaced(reported, folderText, "<folder>").c_str());
    }
    writeOld();
    c.Reset();
    EXPECT_EQ(c.Save(), "");
    EXPECT_NE(FileBytesOf(file), c.OldBytes) << c.Kind << " wrote nothing new";
    EXPECT_EQ(FolderNames(c.Folder), names);
    return steps;
}
