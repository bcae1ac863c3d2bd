// A long working day with the librarian in one process: a thousand rounds of
// what a user does, after which the toolkit holds exactly what it held after
// the first round and the process has hardly grown. The input paths are tested
// elsewhere; this drives the handlers they end in, to keep the rounds fast.
#include "tests/common/PumpMessages.h"
#include "tests/common/ToolkitCounts.h"
#include "tests/ui_main/MenuFixture.h"
#include "tests/vsimg/TestImages.h"

#include "hostsim/HostControl.h"
#include "library/LibPage.h"
#include "library/Repository.h"
#include "ui/audition/AuditionForm.h"
#include "ui/imaging/ImageViewForm.h"
#include "ui/imaging/TextureForm.h"
#include "ui/main/MaterialClipboard.h"
#include "ui/main/MatGrid.h"
#include "ui/main/SavedState.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The process's committed private memory, added up region by region (Wine
// leaves PROCESS_MEMORY_COUNTERS_EX::PrivateUsage at 0).
size_t PrivateBytes()
{
    size_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
    }
    return total;
}

// A thousand rounds; SOAK_ROUNDS asks for another number.
int Rounds()
{
    const char* rounds = getenv("SOAK_ROUNDS");
    return rounds ? atoi(rounds) : 1000;
}

class SoakTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        CreateDirectoryA(HostPath("textures").c_str(), nullptr);
        std::vector<uint8_t> bmp = EncodePicture(PatternPicture(96, 64, 3), TImageFormat::Bmp);
        WriteFileBytes(HostPath("textures\\oak.bmp"), std::string(bmp.begin(), bmp.end()));
        WriteImageLibrary("Wood", {{"Oak", "oak.bmp"}, {"Ash", "oak.bmp"}, {"Elm", ""}});
        WriteLibraries({{"Stone", 12}, {"Glass", 7}});
        // Two pages: the woods, and the stones with the glasses.
        TSavedState state;
        for (auto libraries : {std::vector<std::string>{"Wood"}, std::vector<std::string>{"Stone", "Glass"}}) {
            state.Pages.push_back(std::make_unique<TLibPage>());
            state.Pages.back()->FName = libraries[0];
            for (const std::string& name : libraries)
                state.Pages.back()->Add(HostPath(name + ".mlb"));
        }
        SaveStateFile(HostPath("Quillmere.bin"), state);
        HsimMaterial active;
        hsim_DefaultMaterial(&active);
        hsim_MakeActive(&active);
        TForm::SetModalHook([](TForm&) { return static_cast<int>(mrYes); });  // the import options' "Apply"
    }
    void TearDown() override
    {
        TForm::SetModalHook(nullptr);
        delete ImageViewForm;
        MenuTest::TearDown();
    }

    void ToggleLibrary(TMainForm* form, const std::string& name)
    {
        TCheckListBox* list = form->CheckListBox;
        for (int i = 0; i < list->Count(); ++i)
            if (list->Strings(i) == name) {
                list->SetChecked(i, !list->Checked(i));
                form->CheckListBoxClickCheck(list);
            }
    }

    // Pastes the clipboard in front of the grid's first material and cuts the
    // pasted materials out again.
    void PasteAndCutAgain(TMainForm* form, TMatGrid* grid)
    {
        const int count = grid->FLibrary->Count(), pasted = static_cast<int>(MaterialClipboard.size());
        grid->SetSelection(TGridRect{0, 1, 0, 1});
        form->MatGridClick(grid, 0, mbLeft);
        form->PasteItemClick(nullptr);
        ASSERT_EQ(count + pasted, grid->FLibrary->Count());
        grid->SetSelection(TGridRect{0, 1, pasted - 1, 1});
        form->CutItemClick(nullptr);
        ASSERT_EQ(count, grid->FLibrary->Count());
    }

    // One round: open the librarian, go through both pages, zoom, check and
    // uncheck a library, view a texture from the material menu, copy two
    // materials, import an image through the import window and its options
    // dialog (answered by the modal hook), paste each and cut it out again,
    // open and close the Audition window, repaint, close (saving the library).
    void WorkARound()
    {
        TsxPlug->DoLeftClick();
        TMainForm* form = Form();
        ASSERT_NE(nullptr, form);
        for (int page : {1, 0}) {
            form->LibraryTabs->SetTabIndex(page);
            form->LibraryTabsChange();
        }
        form->ZoomInButtonClick(nullptr);
        form->ZoomOutButtonClick(nullptr);
        ToggleLibrary(form, "Glass");
        ToggleLibrary(form, "Glass");
        TMatGrid* wood = GridOf("Wood");
        ASSERT_NE(nullptr, wood);
        Pick = "ViewTextureItem";
        form->MatGridClick(wood, 0, mbRight);
        Pick.clear();
        ASSERT_NE(nullptr, ImageViewForm);
        ASSERT_TRUE(IsWindowVisible(ImageViewForm->Handle()));
        ImageViewForm->Close();
        wood->SetSelection(TGridRect{0, 1, 1, 1});
        form->MatGridClick(wood, 0, mbLeft);
        form->CopyItemClick(nullptr);
        ASSERT_EQ(2u, MaterialClipboard.size());
        PasteAndCutAgain(form, wood);
        ASSERT_FALSE(HasFatalFailure());
        form->ImportTexturesItemClick(nullptr);
        ASSERT_NE(nullptr, TextureForm);
        TextureForm->DirectoryListBox->SetDirectory(HostPath("textures"));
        TextureForm->DirectoryListBoxChange(nullptr);
        ASSERT_EQ(1, TextureForm->CheckListBox->Count());
        TextureForm->CheckListBox->SetItemIndex(0);
        TextureForm->CheckListBoxClick(nullptr);
        ASSERT_FALSE(TextureForm->FPreviewFile.empty());
        TextureForm->CheckListBox->SetChecked(0, true);
        TextureForm->CopyButtonClick(nullptr);
        PumpMessages();
        ASSERT_EQ(nullptr, TextureForm);
        ASSERT_EQ(1u, MaterialClipboard.size());
        PasteAndCutAgain(form, wood);
        ASSERT_FALSE(HasFatalFailure());
        form->AuditionButtonClick(nullptr);
        ASSERT_NE(nullptr, AuditionForm);
        AuditionForm->Close();
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpMessages();
        form->Close();
        PumpMessages();
        ASSERT_EQ(nullptr, MainForm);
        // The modified library was saved at the question on closing.
        ASSERT_EQ(1u, Questions.size());
        Questions.clear();
        hsim_ClearLog();  // the stand-in's record of host calls is the test's, not the module's
    }
};

TEST_F(SoakTest, AThousandRoundsGiveBackEverythingTheToolkitHolds)
{
    WorkARound();
    ASSERT_FALSE(HasFatalFailure());
    TToolkitCounts afterFirst = ToolkitCounts();
    size_t bytesAfterFirst = PrivateBytes();
    DWORD start = GetTickCount();
    for (int round = 2; round <= Rounds() && !HasFatalFailure(); ++round)
        WorkARound();
    DWORD elapsed = GetTickCount() - start;
    TToolkitCounts afterLast = ToolkitCounts();
    size_t bytesAfterLast = PrivateBytes();
    std::printf("after the first round: %s\nafter round %d: %s\nprivate bytes %zu -> %zu; %d rounds in %lu ms\n",
                testing::PrintToString(afterFirst).c_str(), Rounds(), testing::PrintToString(afterLast).c_str(),
                bytesAfterFirst, bytesAfterLast, Rounds() - 1, elapsed);
    EXPECT_EQ(afterFirst, afterLast);
    EXPECT_GT(afterFirst.Gdi.Fonts, 0);  // the counters do count
    // A leak of a kilobyte a round would show as a megabyte.
    EXPECT_LT(bytesAfterLast, bytesAfterFirst + 1024 * 1024);
}

}  // namespace
