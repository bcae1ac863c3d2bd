// The state file and the settings file saved with each of their file calls
// failing in turn: the old file stays byte for byte, no temporary file is
// left, what was to be saved is unchanged, and the failure is reported as
// each file reports it.
#include <gtest/gtest.h>

#include "rtl/Streams.h"
#include "tests/common/SaveFaults.h"
#include "tests/common/TempFolder.h"
#include "ui/main/SavedState.h"
#include "ui/main/Settings.h"

namespace {

std::string StateBytes(const TSavedState& state)
{
    TMemoryStream stream;
    WriteState(stream, state);
    return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// Pages that take more than one write to reach the disk.
TSavedState LargeState()
{
    TSavedState state;
    for (int p = 0; p < 3; ++p) {
        auto page = std::make_unique<TLibPage>();
        page->FName = "Page " + std::to_string(p + 1);
        for (int i = 0; i < 700; ++i)
            page->Add("C:\\Materials\\Collection " + std::to_string(p) + "\\Library number " + std::to_string(i) +
                      ".mlb");
        state.Pages.push_back(std::move(page));
    }
    state.SearchRoots = {"C:\\Images\\", "D:\\Textures\\"};
    state.RecentFolders = {"C:\\Materials", "D:\\Old"};
    return state;
}

TEST(StateFileSave, FailureAtEachStepLeavesTheOldFileAndIsRaisedOnlyOnceTheFileWasCreated)
{
    TTempFolder folder;
    const std::string path = folder.Path("Quillmere.bin");
    TSavedState old;
    old.RecentFolders = {"C:\\Before"};
    TSavedState state;
    std::string before;
    TSaveFaultCase c;
    c.Kind = "state file";
    c.Folder = folder.Native("");
    c.FileName = "Quillmere.bin";
    c.OldBytes = StateBytes(old);
    c.Reset = [&] {
        state = LargeState();
        before = StateBytes(state);
    };
    c.Save = [&] { return ErrorOf([&] { SaveStateFile(path, state); }); };
    c.MemoryUnchanged = [&] { return StateBytes(state) == before; };
    // A file that cannot be created (nor put in place of the old one) is
    // skipped without a word; a failure while writing it is raised.
    c.Expected = [&](const TSaveStep& step) {
        bool created = step.Call == Platform::TFileCall::Create || step.Call == Platform::TFileCall::Replace;
        return created ? std::string() : "Cannot write file \"" + path + "\"";
    };
    std::vector<TSaveStep> steps = FailEachStep(c);
    ASSERT_GE(steps.size(), 6u);
    EXPECT_EQ(steps[2].Name, "write 2");
    EXPECT_EQ(FileBytesOf(c.Folder / c.FileName), before);
}

TEST(SettingsFileSave, FailureAtEachStepLeavesTheOldFileAndRaisesUnableToWrite)
{
    TTempFolder folder;
    const std::string path = folder.Path("Wendlecroft.ini");
    TSettings settings;
    TSaveFaultCase c;
    c.Kind = "settings file";
    c.Folder = folder.Native("");
    c.FileName = "Wendlecroft.ini";
    c.OldBytes = "[Other]\r\nKeep=me\r\n[Quillmere]\r\nLeft=1\r\n";
    c.Reset = [&] {
        settings = TSettings();
        settings.Folder = "C:\\Host\\";
        settings.ThumbWidth = 70;
    };
    c.Save = [&] { return ErrorOf([&] { SaveSettingsFile(path, settings); }); };
    c.MemoryUnchanged = [&] {
        TSettings expected;
        expected.Folder = "C:\\Host\\";
        expected.ThumbWidth = 70;
        return settings == expected;
    };
    c.Expected = [&](const TSaveStep&) { return "Unable to write to " + path; };
    std::vector<TSaveStep> steps = FailEachStep(c);
    std::vector<std::string> names;
    for (const TSaveStep& step : steps)
        names.push_back(step.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"create", "write 1", "flush", "close", "replace"}));
    TSettings loaded;
    LoadSettingsFile(path, loaded);
    EXPECT_EQ(loaded, settings);
}

}  // namespace
