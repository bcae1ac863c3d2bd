// The material menu opened by real right-button releases over thumbnails and
// the empty area below them, and its commands as a user picks them: what each
// opening shows, renaming through the real dialog, viewing images and putting
// them on the host's active material (checked in the host stand-in).
#include "tests/imaging/FakeImageLibrary.h"
#include "tests/ui_main/MenuFixture.h"

#include "host/MaterialData.h"
#include "host/TsxApi.h"
#include "hostsim/HostControl.h"
#include "library/Repository.h"
#include "rtl/FolderTools.h"
#include "ui/audition/AuditionForm.h"
#include "ui/imaging/ImageViewForm.h"
#include "ui/main/MaterialClipboard.h"
#include "ui/main/RenameForm.h"

#include <cstring>

namespace {

using Captions = std::vector<std::string>;

const Captions LibraryItems(const std::string& path, bool modified)
{
    return {"New Library...", modified ? "Save Library" : "Save Library!", "Save Library As...", "Revert Library", "-",
            "Hide library \"" + path + "\"", "Select Containing Folder", "Find Material...",
            "Import Images (*.bmp; *.tga; *.jpg)", "Audition Materials"};
}

Captions Join(Captions a, const Captions& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class MaterialMenuTest : public MenuTest {
protected:
    void TearDown() override
    {
        // The viewer goes before the double that holds its image.
        delete ImageViewForm;
        Images.reset();
        MenuTest::TearDown();
    }
    TFakeImageLibrary& FakeImages()
    {
        if (!Images)
            Images = std::make_unique<TFakeImageLibrary>();
        return *Images;
    }
    // A host folder image in its textures folder.
    std::string TextureFile(const std::string& name)
    {
        CreateDirectoryA(HostPath("textures").c_str(), nullptr);
        std::string path = HostPath("textures\\" + name);
        WriteFileBytes(path, "not read");
        return path;
    }
    TMatGrid* OpenLibrary(const std::string& name, const std::vector<TImageMaterial>& materials)
    {
        WriteImageLibrary(name, materials);
        Open();
        ClickLibraryCheck(name);
        PumpMessages(50);
        return GridOf(name);
    }
    HsimMaterial Active()
    {
        HsimMaterial m{};
        hsim_ReadMaterial(hsim_GetActive(), &m);
        return m;
    }
    std::unique_ptr<TFakeImageLibrary> Images;
};

TEST_F(MaterialMenuTest, AMaterialWithoutImagesShowsOnlyItsNameItemsWhereTheButtonWasReleased)
{
    TMatGrid* grid = OpenLibrary("Plain", {{"Chalk"}, {"Slate"}});
    ASSERT_NE(nullptr, grid);
    RightClickCell(grid, 1);
    ASSERT_EQ(1, Openings);
    EXPECT_EQ("MatPopup", OpenedMenu);
    EXPECT_EQ(ClickedAt.x, OpenedAt.x);
    EXPECT_EQ(ClickedAt.y, OpenedAt.y);
    EXPECT_EQ(Join({"Select Material \"Slate\"", "Rename Material \"Slate\"", "-", "Copy", "Cut", "Clear", "-"},
                   LibraryItems(HostPath("Plain.mlb"), false)),
              Shown);
    EXPECT_EQ(grid, ActiveGrid);
    EXPECT_EQ(1, ActiveIndex);
    EXPECT_EQ("Slate", ActiveMaterial->FName);
    TMenuItem* copy = Form()->CopyItem;
    EXPECT_EQ("Ctrl+C", copy->ShortCutText);
    EXPECT_EQ("Ctrl+T", Form()->ViewTextureItem->ShortCutText);
    EXPECT_EQ(0, hsim_CallCount("tsxMaterialSetActive"));  // nothing is applied
}

TEST_F(MaterialMenuTest, ImageItemsFollowTheImagesTheMaterialNames)
{
    struct TCase {
        const char* Title;
        TImageMaterial Material;
        Captions Images;
    };
    const TCase cases[] = {
        {"environment only", {"Sky", "", "", "clouds.bmp"},
         {"View Env:  clouds.bmp", "-", "Select Env:  clouds.bmp (clouds.bmp)", "-", "Env -> Tex (clouds.bmp)", "-"}},
        {"full paths", {"Oak", "C:\\Images\\oak grain.bmp", "D:rough.tga", ""},
         {"View Tex:  oak grain.bmp", "View Bump:  rough.tga", "-",
          "Select Tex:  oak grain.bmp (C:\\Images\\oak grain.bmp)", "Select Bump:  rough.tga (D:rough.tga)", "-",
          "Tex -> Bump (oak grain.bmp)", "Bump -> Tex (rough.tga)", "-"}},
        {"all three", {"Tile", "t.bmp", "b.bmp", "e.bmp"},
         {"View Tex:  t.bmp", "View Bump:  b.bmp", "View Env:  e.bmp", "-", "Select Tex:  t.bmp (t.bmp)",
          "Select Bump:  b.bmp (b.bmp)", "Select Env:  e.bmp (e.bmp)", "-", "Tex -> Bump (t.bmp)",
          "Bump -> Tex (b.bmp)", "Env -> Tex (e.bmp)", "-"}},
    };
    std::vector<TImageMaterial> materials;
    for (const TCase& c : cases)
        materials.push_back(c.Material);
    TMatGrid* grid = OpenLibrary("Images", materials);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].Title);
        RightClickCell(grid, i);
        std::string name = cases[i].Material.Name;
        Captions expected = Join({"Select Material \"" + name + "\"", "Rename Material \"" + name + "\"", "-"},
                                 cases[i].Images);
        expected = Join(Join(expected, {"Copy", "Cut", "Clear", "-"}), LibraryItems(HostPath("Images.mlb"), false));
        EXPECT_EQ(expected, Shown);
    }
}

TEST_F(MaterialMenuTest, ARightClickBelowTheGridsShowsNoMaterialItemsAndKeepsTheGridClickedBefore)
{
    TMatGrid* grid = OpenLibrary("Plain", {{"Chalk", "chalk.bmp"}});
    RightClickCell(grid, 0);
    TScrollBox* scroller = Form()->Scroller;
    ASSERT_GT(scroller->ClientHeight(), grid->Height() + 20);
    RightClickIn(scroller, POINT{20, scroller->ClientHeight() - 10});
    ASSERT_EQ(2, Openings);
    EXPECT_EQ(ClickedAt.x, OpenedAt.x);
    EXPECT_EQ(ClickedAt.y, OpenedAt.y);
    EXPECT_EQ(LibraryItems(HostPath("Plain.mlb"), false), Shown);
    EXPECT_EQ(grid, ActiveGrid);
    EXPECT_EQ(nullptr, ActiveMaterial);
    // Paste appears only with something in the clipboard.
    MaterialClipboardState = 1;
    RightClickIn(scroller, POINT{20, scroller->ClientHeight() - 10});
    MaterialClipboardState = 0;
    EXPECT_EQ(Join({"Paste", "-"}, LibraryItems(HostPath("Plain.mlb"), false)), Shown);
}

TEST_F(MaterialMenuTest, WithoutTheSidePanelTheMenuHasNoContainingFolderItem)
{
    TMatGrid* grid = OpenLibrary("Plain", {{"Chalk"}});
    Form()->MoreButtonClick(nullptr);
    RightClickCell(grid, 0);
    EXPECT_EQ(Shown.end(), std::find(Shown.begin(), Shown.end(), "Select Containing Folder"));
    EXPECT_EQ("Audition Materials", Shown.back());
}

TEST_F(MaterialMenuTest, RenameTakesTheTypedNameMarksTheLibraryAndSavingWritesIt)
{
    TMatGrid* grid = OpenLibrary("Plain", {{"Chalk"}, {"Slate"}});
    std::vector<TTfLibMaterial> before = ReadLibrary(HostPath("Plain.mlb"));
    std::string oldName, focusedText;
    bool shown = false;
    DuringTheWait([&] {
        shown = RenameForm && IsWindowVisible(RenameForm->Handle());
        oldName = RenameForm->OldNameEdit->Text();
        focusedText = GetFocus() == RenameForm->NewNameEdit->Handle() ? RenameForm->NewNameEdit->Text() : "";
        TypeText("basalt");
        PressKey(VK_RETURN);
    });
    Pick = "RenameItem";
    RightClickCell(grid, 1);
    EXPECT_TRUE(shown);
    EXPECT_EQ("Slate", oldName);
    EXPECT_EQ("Slate", focusedText);
    EXPECT_FALSE(RenameForm->OldNameEdit->Enabled());
    EXPECT_EQ("basalt", grid->FLibrary->Items(1)->FName);
    EXPECT_TRUE(grid->FLibrary->FModified);

    Pick = "SaveLibraryItem";
    RightClickCell(grid, 0);
    EXPECT_EQ(LibraryItems(HostPath("Plain.mlb"), true), Captions(Shown.end() - 10, Shown.end()));
    EXPECT_FALSE(grid->FLibrary->FModified);
    before[1].FName = "basalt";
    EXPECT_TRUE(LibraryBytes(before) == ReadFileBytes(HostPath("Plain.mlb")));
}

TEST_F(MaterialMenuTest, RenameToAnEmptyTextIsKeptAndCancellingChangesNothing)
{
    TMatGrid* grid = OpenLibrary("Plain", {{"Chalk"}});
    Pick = "RenameItem";
    DuringTheWait([] { PressKey(VK_ESCAPE); });
    RightClickCell(grid, 0);
    EXPECT_EQ("Chalk", grid->FLibrary->Items(0)->FName);
    EXPECT_FALSE(grid->FLibrary->FModified);

    DuringTheWait([] {
        PressKey(VK_DELETE);
        PressKey(VK_RETURN);
    });
    RightClickCell(grid, 0);
    EXPECT_EQ("", grid->FLibrary->Items(0)->FName);
    EXPECT_TRUE(grid->FLibrary->FModified);
}

TEST_F(MaterialMenuTest, ViewTextureShowsTheResolvedImageAndLeavesTheStoredName)
{
    std::string wood = TextureFile("wood.bmp");
    TFakeImageLibrary& images = FakeImages();
    TMatGrid* grid = OpenLibrary("Plain", {{"Oak", "wood.bmp"}, {"Lost", "missing.bmp"}});
    Pick = "ViewTextureItem";
    Answers = {mrNo};  // no search for the missing image
    RightClickCell(grid, 1);
    EXPECT_EQ(std::vector<std::string>{"Cannot locate the file: \"missing.bmp\".\r\rDo you want Quillmere to search for this file?"},
              Questions);
    EXPECT_TRUE(images.Loads.empty());
    ASSERT_NE(nullptr, ImageViewForm);
    EXPECT_FALSE(IsWindowVisible(ImageViewForm->Handle()));
    RightClickCell(grid, 0);
    EXPECT_EQ(std::vector<std::string>{wood}, images.Loads);
    EXPECT_TRUE(IsWindowVisible(ImageViewForm->Handle()));
    EXPECT_EQ("Image View: " + wood, WindowCaption(ImageViewForm->Handle()));
    EXPECT_EQ("wood.bmp", grid->FLibrary->Items(0)->FData.Texture.FileName);
    EXPECT_FALSE(grid->FLibrary->FModified);
}

TEST_F(MaterialMenuTest, CtrlTViewsTheFirstImageTheMaterialHasAndCtrlBAndCtrlETheirOwn)
{
    TFakeImageLibrary& images = FakeImages();
    std::string t = TextureFile("t.bmp"), b = TextureFile("b.bmp"), e = TextureFile("e.bmp");
    TMatGrid* grid = OpenLibrary("Keys", {{"All", "t.bmp", "b.bmp", "e.bmp"}, {"BumpEnv", "", "b.bmp", "e.bmp"},
                                          {"Env", "", "", "e.bmp"}, {"None"}});
    auto press = [&](int cell, char key) {
        images.Loads.clear();
        if (cell >= 0)
            RightClickCell(grid, cell);
        grid->SetFocus();
        SendKeyPress(key, {VK_CONTROL});
        PumpMessages(60);
        return images.Loads.empty() ? std::string() : images.Loads.back();
    };
    EXPECT_EQ(t, press(0, 'T'));
    EXPECT_EQ(b, press(1, 'T'));
    EXPECT_EQ(e, press(2, 'T'));
    EXPECT_EQ("", press(3, 'T'));
    EXPECT_EQ(b, press(0, 'B'));
    EXPECT_EQ(e, press(0, 'E'));
    // Without a material (the area below the grids), nothing is viewed.
    RightClickIn(Form()->Scroller, POINT{20, Form()->Scroller->ClientHeight() - 10});
    EXPECT_EQ("", press(-1, 'T'));
}

TEST_F(MaterialMenuTest, SelectAndExchangeCommandsPutTheImageOnTheHostsOwnActiveMaterial)
{
    std::string wood = TextureFile("wood.bmp"), bumps = TextureFile("bumps.bmp");
    TMatGrid* grid = OpenLibrary("Plain", {{"Oak", "wood.bmp", "bumps.bmp", "wood.bmp"}});
    HsimMaterial host;
    hsim_DefaultMaterial(&host);
    host.Color[0] = 11;
    host.Color[1] = 22;
    host.Color[2] = 33;
    host.Ior = 1.7f;
    hsim_MakeActive(&host);
    struct TCase {
        const char* Item;
        const char* Texture;  // expected image names afterwards
        const char* Bump;
    };
    const TCase cases[] = {
        {"SelectTextureItem", wood.c_str(), ""},
        {"SelectBumpItem", "", bumps.c_str()},
        {"TexAsBumpItem", "", wood.c_str()},
        {"BumpAsTexItem", bumps.c_str(), ""},
        {"EnvAsTexItem", wood.c_str(), ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        hsim_MakeActive(&host);
        Pick = c.Item;
        RightClickCell(grid, 0);
        HsimMaterial active = Active();
        EXPECT_EQ(11, active.Color[0]);
        EXPECT_EQ(33, active.Color[2]);
        EXPECT_FLOAT_EQ(1.7f, active.Ior);
        EXPECT_STREQ(c.Texture, active.TextureFile);
        EXPECT_STREQ(c.Bump, active.BumpFile);
        if (*c.Texture) {
            EXPECT_EQ(2, active.Texture.Flags);
        }
    }
    hsim_MakeActive(&host);
    Pick = "SelectEnvItem";
    RightClickCell(grid, 0);
    EXPECT_STREQ(wood.c_str(), Active().EnvrFile);
    EXPECT_EQ(11, Active().Color[0]);
    EXPECT_EQ("wood.bmp", grid->FLibrary->Items(0)->FData.Texture.FileName);
    EXPECT_FALSE(grid->FLibrary->FModified);
}

TEST_F(MaterialMenuTest, SelectMaterialAppliesTheRecordOverACopyOfTheHostsActiveMaterial)
{
    TMatGrid* grid = OpenLibrary("Plain", {{"Chalk"}, {"Slate"}});
    HsimMaterial host;
    hsim_DefaultMaterial(&host);
    host.Color[2] = 99;
    hsim_MakeActive(&host);
    Pick = "NameItem";
    RightClickCell(grid, 1);
    HsimMaterial active = Active();
    uint32_t colour = FloatsToColor(0.2f, 0.5f, 0.0f, 0.0f);  // the second material's record
    EXPECT_EQ(colour & 0xFF, active.Color[0]);
    EXPECT_EQ((colour >> 8) & 0xFF, active.Color[1]);
    EXPECT_GE(hsim_CallCount("tsxMaterialCopyActive") + hsim_CallCount("tsxMaterialCreateCopyActive"), 1);
}

TEST_F(MaterialMenuTest, AuditionMaterialsIsOfferedLastAndOpensTheAuditionWindow)
{
    TMatGrid* grid = OpenLibrary("Plain", {{"Chalk"}});
    Pick = "AuditionMaterialsItem";
    RightClickCell(grid, 0);
    EXPECT_EQ("Audition Materials", Shown.back());
    ASSERT_NE(nullptr, AuditionForm);
    EXPECT_TRUE(IsWindowVisible(AuditionForm->Handle()));
}

TEST_F(MaterialMenuTest, ActiveCellIsLetGoWhenItsGridOrMaterialGoes)
{
    TMatGrid* grid = OpenLibrary("Plain", {{"Chalk"}});
    RightClickCell(grid, 0);
    ASSERT_NE(nullptr, ActiveMaterial);
    Pick = "RevertLibraryItem";
    RightClickCell(grid, 0);
    EXPECT_EQ(grid, ActiveGrid);
    EXPECT_EQ(nullptr, ActiveMaterial);
    Pick = "HideLibraryItem";
    RightClickCell(grid, 0);
    EXPECT_EQ(nullptr, ActiveGrid);
    EXPECT_EQ(-1, ActiveIndex);
    EXPECT_TRUE(Grids.empty());
}

}  // namespace
