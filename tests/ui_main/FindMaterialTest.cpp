// The Find Material window as a user works it: opened with Ctrl+F, words
// typed on the keyboard, a click on a found material (the host's material
// checked field by field), a right click that shows it in its library, and
// the folder's damaged, locked and changed files.
#include "tests/audition/HostMaterialCheck.h"
#include "tests/ui_main/MenuFixture.h"
#include "tests/ui_main/ScreenShot.h"

#include "host/MaterialData.h"
#include "host/TsxApi.h"
#include "hostsim/HostControl.h"
#include "library/LibPage.h"
#include "library/Repository.h"
#include "matlib/MaterialLibFile.h"
#include "ui/main/FindForm.h"
#include "ui/main/MaterialClipboard.h"
#include "ui/main/RenameForm.h"

#include <array>
#include <cstdio>

namespace {

using Strings = std::vector<std::string>;

class FindMaterialTest : public MenuTest {
protected:
    // Ctrl+F in the librarian: the find window opens with its box focused.
    TFindForm* OpenFind()
    {
        SetForegroundWindow(Form()->Handle());
        Form()->CheckListBox->SetFocus();
        SendKeyPress('F', {VK_CONTROL});
        EXPECT_TRUE(PumpUntil([] { return FindForm && GetFocus() == FindForm->FindEdit->Handle(); }));
        return FindForm;
    }
    // Ctrl+F in the find window selects the box's text; the words typed replace it.
    void Search(const std::string& text)
    {
        SendKeyPress('F', {VK_CONTROL});
        if (text.empty())
            SendKeyPress(VK_DELETE);
        else
            SendText(text);
        EXPECT_TRUE(PumpUntil([&] { return FindForm->FindEdit->Text() == text; })) << FindForm->FindEdit->Text();
        PumpMessages(30);
    }
    // "Library:Name" of each material found, in order.
    static Strings Found()
    {
        Strings found;
        const TMaterialIndex& index = FindForm->Index();
        for (const TFoundMaterial& f : FindForm->Results())
            found.push_back(index.LibraryName(f.Library) + ":" + *index.Name(f));
        return found;
    }
    static std::string Status() { return FindForm->StatusText(); }
    static POINT FoundCentre(int index)
    {
        RECT r = FindForm->FoundGrid->CellRect(index);
        return ScreenPoint(FindForm->FoundGrid->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The found materials' pixels as the grid paints them.
    static TColor FoundPixel(int x, int y)
    {
        TFoundGrid* grid = FindForm->FoundGrid;
        TBitmap shot(grid->ClientWidth(), grid->ClientHeight(), pf24bit);
        {
            TBitmapCanvas canvas(shot);
            SendMessageA(grid->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
        }
        auto* row = static_cast<const uint8_t*>(shot.ScanLine(y));
        return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
    // What the screen shows there: reading it paints nothing.
    static TColor ScreenPixel(int x, int y)
    {
        HDC dc = GetDC(FindForm->FoundGrid->Handle());
        TColor c = GetPixel(dc, x, y);
        ReleaseDC(FindForm->FoundGrid->Handle(), dc);
        return c;
    }
    static bool NearColour(TColor c, uint8_t r, uint8_t g, uint8_t b)
    {
        return std::abs(GetRValue(c) - r) <= 8 && std::abs(GetGValue(c) - g) <= 8 && std::abs(GetBValue(c) - b) <= 8;
    }
};

TEST_F(FindMaterialTest, TypedWordsNarrowTheResultsOfEveryLibraryOfTheFolder)
{
    WriteLibrary("Glass", {{"Clear glass", 230, 240, 245, 1.5f}, {"Ruby glass", 210, 40, 60, 1.5f},
                           {"Green glass", 120, 210, 140, 1.5f}, {"Ruby", 200, 0, 40, 1.8f}});
    WriteLibrary("Metals", {{"Brushed steel", 150, 156, 164, 1}, {"Steel wool", 100, 100, 104, 1}});
    WriteLibrary("Desserts", {{"Cr\xE8me br\xFBl\xE9" "e", 230, 200, 120, 1}, {"Creme caramel", 200, 150, 60, 1}});
    Open();
    ClickLibraryCheck("Glass");  // the others are not on the page
    ASSERT_NE(nullptr, OpenFind());
    EXPECT_TRUE(FindForm->Results().empty());
    EXPECT_EQ("Type words of a material's name.", Status());

    struct TCase {
        const char* Typed;
        Strings Found;
    };
    const TCase cases[] = {
        {"glass", {"Glass:Clear glass", "Glass:Ruby glass", "Glass:Green glass"}},
        {"glass ru", {"Glass:Ruby glass"}},
        {"ru glass", {"Glass:Ruby glass"}},
        {"GLASS rU", {"Glass:Ruby glass"}},
        {"steel", {"Metals:Brushed steel", "Metals:Steel wool"}},
        {"cr\xC8me BR\xDBL", {"Desserts:Cr\xE8me br\xFBl\xE9" "e"}},
        {"cr\xE8me", {"Desserts:Cr\xE8me br\xFBl\xE9" "e"}},
        {"ruby zzz", {}},
        {"", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        Search(c.Typed);
        EXPECT_EQ(c.Found, Found());
    }
    EXPECT_EQ("Type words of a material's name.", Status());
    Search("ruby zzz");
    EXPECT_EQ("No material found", Status());
    Search("ruby");
    EXPECT_EQ("2 materials found in 1 library", Status());
    Search("e");
    EXPECT_EQ("6 materials found in 3 libraries", Status());

    // A found material of a file not on the page shows its own thumbnail.
    Search("steel wool");
    ASSERT_EQ(Strings{"Metals:Steel wool"}, Found());
    RECT cell = FindForm->FoundGrid->CellRect(0);
    EXPECT_TRUE(NearColour(FoundPixel(cell.left + 14, cell.top + 34), 100, 100, 104));
    EXPECT_TRUE(NearColour(FoundPixel(cell.left + 24, cell.top + 24), 255, 255, 255));  // the diagonal
    Search("ruby glass");
    EXPECT_TRUE(NearColour(FoundPixel(cell.left + 14, cell.top + 34), 210, 40, 60));
    // One of the loaded library is drawn as its grid draws it, through the
    // thumbnail cache: the library still holds none of its pixels.
    const TLibrary* glass = Repository->Find(HostPath("Glass.mlb"));
    ASSERT_NE(nullptr, glass);
    EXPECT_TRUE(glass->Items(1)->FImage.Located());
    SaveScreenShot(FindForm->Handle(), "find-material");
}

TEST_F(FindMaterialTest, EveryThumbnailInViewIsShownWhenTheResultsComeFromManyFiles)
{
    // One material in each of thirty files: what a paint has no time to read
    // is read for the paints after it.
    auto colour = [](int i) {
        return std::array<uint8_t, 3>{uint8_t(8 * i), uint8_t(250 - 8 * i), uint8_t(40 + 4 * i)};
    };
    for (int i = 0; i < 30; ++i) {
        auto [r, g, b] = colour(i);
        char name[16];
        std::snprintf(name, sizeof name, "Set %02d", i);
        WriteLibrary(name, {{"Other", 0, 0, 0, 1}, {"Marker " + std::to_string(i), r, g, b, 1}});
    }
    Open();
    OpenFind();
    Search("marker");
    ASSERT_EQ(30u, FindForm->Results().size());
    int first = 0, last = -1;
    FindForm->FoundGrid->VisibleRange(first, last);
    ASSERT_GE(last, 15);
    for (int i = first; i <= std::min(last, 29); ++i) {
        RECT cell = FindForm->FoundGrid->CellRect(i);
        if (cell.bottom > FindForm->FoundGrid->ClientHeight())
            break;
        auto [r, g, b] = colour(i);
        ASSERT_TRUE(PumpUntil([&] { return NearColour(ScreenPixel(cell.left + 14, cell.top + 34), r, g, b); })) << i;
    }
}

TEST_F(FindMaterialTest, TheWheelAndTheScrollBarScrollTheResultsAndAClickThereAppliesTheMaterialUnderIt)
{
    std::vector<TFixtureMaterial> tiles;
    for (int i = 0; i < 120; ++i)
        tiles.push_back({"Tile " + std::to_string(i), uint8_t(i), uint8_t(2 * i), 100, 1.0f + i / 128.0f});
    WriteLibrary("Tiles", tiles);
    Open();
    OpenFind();
    Search("tile");
    TFoundGrid* grid = FindForm->FoundGrid;
    ASSERT_EQ(120, grid->Count());
    // The wheel turned over the results while the box has the focus.
    POINT middle = ScreenPoint(grid->Handle(), grid->ClientWidth() / 2, grid->ClientHeight() / 2);
    SendMouseMove(middle);
    SendWheel(-2);
    ASSERT_TRUE(PumpUntil([&] { return grid->Position() == 6 * 32; })) << grid->Position();
    EXPECT_EQ(GetFocus(), FindForm->FindEdit->Handle());
    // The scroll bar's lower arrow, at the bottom of its right edge.
    SendClick(ScreenPoint(grid->Handle(), grid->ClientWidth() - 5, grid->ClientHeight() - 5));
    ASSERT_TRUE(PumpUntil([&] { return grid->Position() == 7 * 32; })) << grid->Position();

    // The material under the pointer in the scrolled view.
    int first = 0, last = -1;
    grid->VisibleRange(first, last);
    int target = first + grid->Layout().ColCount + 1;
    RECT cell = grid->CellRect(target);
    SendClick(ScreenPoint(grid->Handle(), (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    ASSERT_TRUE(PumpUntil([&] { return ActiveHostMaterial().Ior == 1.0f + target / 128.0f; })) << target;
    EXPECT_EQ(target, ActiveHostMaterial().Color[0]);
    EXPECT_EQ(target, grid->Selected());
}

TEST_F(FindMaterialTest, AClickAppliesTheMaterialFoundAsAGridClickDoesEnterTheFirstAndEscapeCloses)
{
    WriteLibrary("Glass", {{"Ruby glass", 210, 40, 60, 1.5f}, {"Green glass", 120, 210, 140, 1.25f}});
    // Steel wool carries surface values, images and marble: the groups that
    // reach the host only when the material is made active.
    TTfLibMaterial wool;
    wool.FName = "Steel wool";
    TTfMaterialData& d = wool.FData;
    d.Shading = 'p';
    d.Faceting = 's';
    d.Color[0] = 100 / 255.0f;
    d.Color[1] = 1.0f;
    d.Color[2] = 104 / 255.0f;
    d.Ior = 1.75f;
    d.Ambience = 0.25f;
    d.Shininess = 0.625f;
    d.Roughness = 0.125f;
    d.Texture = {3, "Grain.bmp", 0.5f, 0.75f, 2.0f, 3.0f};
    d.Bump = {2, "Dents.bmp", 0.25f, 0.5f, 4.0f, 1.0f, 0.75f};
    d.Environ = {1, "Sky.bmp"};
    d.ProcType = 2;
    d.Proc.Marble.Value1 = 0.375f;
    d.Proc.Marble.Seed = 4321;
    {
        TTfMaterialLibFile file(HostPath("Metals.mlb"));
        file.CreateForWrite();
        file.WriteMaterial(TTfLibMaterial{});
        file.WriteMaterial(wool);
        file.Finish();
    }
    for (const char* image : {"Grain.bmp", "Dents.bmp", "Sky.bmp"})
        WriteFileBytes(HostPath(image), "BM");
    Open();
    ClickLibraryCheck("Glass");
    OpenFind();
    Search("wool");
    ASSERT_EQ(Strings{"Metals:Steel wool"}, Found());
    SendClick(FoundCentre(0));
    ASSERT_TRUE(PumpUntil([] { return ActiveHostMaterial().Ior == 1.75f; }));
    const HsimMaterial found = ActiveHostMaterial();
    EXPECT_EQ(HostPath("Grain.bmp"), found.TextureFile);
    EXPECT_EQ(2, found.Proc.Type);
    // Applying is all a click does: the page and the active cell stay.
    EXPECT_EQ(1, CurrentPage->Count());
    EXPECT_EQ(nullptr, ActiveGrid);

    // Enter applies the first material found.
    SetForegroundWindow(FindForm->Handle());
    FindForm->FocusFindEdit();
    Search("glass");
    SendKeyPress(VK_RETURN);
    ASSERT_TRUE(PumpUntil([] { return ActiveHostMaterial().Ior == 1.5f; }));
    EXPECT_EQ(210, ActiveHostMaterial().Color[0]);
    EXPECT_EQ("glass", FindForm->FindEdit->Text());

    HWND window = FindForm->Handle();
    SendKeyPress(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
    EXPECT_EQ(nullptr, FindForm);

    // The same material clicked in its grid gives the host the same, field by field.
    ClickLibraryCheck("Metals");
    ASSERT_NE(nullptr, GridOf("Metals"));
    ClickMaterial(GridOf("Metals"), 1);
    ASSERT_TRUE(PumpUntil([] { return ActiveHostMaterial().Ior == 1.75f; }));
    ExpectSameHostMaterial(ActiveHostMaterial(), found);

    // The menus open the window again.
    Pick = "FindMaterialItem";
    RightClickIn(Form()->Scroller, POINT{20, Form()->Scroller->ClientHeight() - 10});
    EXPECT_TRUE(PumpUntil([] { return FindForm && IsWindowVisible(FindForm->Handle()); }));
    EXPECT_EQ("Ctrl+F", Form()->FindMaterialItem->ShortCutText);
    EXPECT_EQ("Ctrl+F", Form()->FindItem->ShortCutText);
}

TEST_F(FindMaterialTest, ShowInLibraryChecksItOntoThePageScrollsToItAndSelectsItsCell)
{
    WriteLibraries({{"Big", 200}, {"Tiles", 150}});
    Open();
    ClickLibraryCheck("Big");
    OpenFind();
    Search("tiles 140");
    ASSERT_EQ(Strings{"Tiles:Tiles 140"}, Found());
    Pick = "ShowInLibraryItem";
    SendClick(FoundCentre(0), true);
    ASSERT_TRUE(PumpUntil([&] { return Openings == 1 && GridOf("Tiles"); }));
    EXPECT_EQ("FoundPopup", OpenedMenu);
    EXPECT_EQ(Strings{"Show in Library"}, Shown);

    EXPECT_EQ((Strings{HostPath("Big.mlb"), HostPath("Tiles.mlb")}),
              (Strings{CurrentPage->Strings(0), CurrentPage->Strings(1)}));
    TCheckListBox* list = Form()->CheckListBox;
    for (int i = 0; i < list->Count(); ++i)
        EXPECT_TRUE(list->Checked(i)) << list->Strings(i);
    TMatGrid* tiles = GridOf("Tiles");
    EXPECT_EQ(tiles, ActiveGrid);
    EXPECT_EQ(139, ActiveIndex);
    ASSERT_NE(nullptr, ActiveMaterial);
    EXPECT_EQ("Tiles 140", ActiveMaterial->FName);
    int cols = tiles->ColCount();
    EXPECT_EQ((TGridRect{139 % cols, 139 / cols + 1, 139 % cols, 139 / cols + 1}), tiles->Selection());
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == tiles->Handle(); }));
    // The cell is in view, below the two hundred materials of Big.
    EXPECT_TRUE(PumpUntil([&] { return ThumbnailOnScreen(tiles, 139); }));
    EXPECT_GT(Form()->Scroller->Position(), 0);

    // It is the active cell as a click makes it: Copy takes it.
    SendKeyPress('C', {VK_CONTROL});
    ASSERT_TRUE(PumpUntil([] { return MaterialClipboard.size() == 1; }));
    EXPECT_EQ("Tiles 140", MaterialClipboard[0]->FName);
}

TEST_F(FindMaterialTest, AChangedMaterialNotYetSavedIsFoundByItsNewNameAndTheResultsFollowIt)
{
    WriteLibrary("Glass", {{"Ruby glass", 210, 40, 60, 1.5f}, {"Green glass", 120, 210, 140, 1.25f}});
    const std::string saved = ReadFileBytes(HostPath("Glass.mlb"));
    Open();
    ClickLibraryCheck("Glass");
    OpenFind();
    Search("green");
    ASSERT_EQ(Strings{"Glass:Green glass"}, Found());

    // Renamed through the material menu's dialog; the results follow at once.
    DuringTheWait([] {
        TypeText("obsidian");
        PressKey(VK_RETURN);
    });
    Pick = "RenameItem";
    RightClickCell(GridOf("Glass"), 1);
    ASSERT_EQ("obsidian", GridOf("Glass")->FLibrary->Items(1)->FName);
    EXPECT_TRUE(PumpUntil([] { return FindForm->Results().empty(); }));
    EXPECT_EQ("No material found", Status());

    SetForegroundWindow(FindForm->Handle());
    FindForm->FocusFindEdit();
    Search("OBSID");
    EXPECT_EQ(Strings{"Glass:obsidian"}, Found());
    EXPECT_TRUE(saved == ReadFileBytes(HostPath("Glass.mlb")));
    // Hidden from the page, the changed library is still found as it is in memory.
    Pick = "HideLibraryItem";
    RightClickCell(GridOf("Glass"), 0);
    ASSERT_EQ(0, CurrentPage->Count());
    SetForegroundWindow(FindForm->Handle());
    FindForm->FocusFindEdit();
    Search("obsidian");
    EXPECT_EQ(Strings{"Glass:obsidian"}, Found());

    // A command that lets go of the loaded library (as replacing its file
    // does): the window's next paint does not look at it, and the search
    // runs again on the file.
    Repository->Remove(Repository->Find(HostPath("Glass.mlb")));
    FoundPixel(5, 5);
    EXPECT_TRUE(PumpUntil([] { return FindForm->Results().empty() && FindForm->Index().LibraryCount() == 1; }));
    EXPECT_EQ(nullptr, FindForm->Index().LoadedLibrary(0));
    Search("green");
    EXPECT_EQ(Strings{"Glass:Green glass"}, Found());
}

TEST_F(FindMaterialTest, ADamagedFileGivesWhatPrecedesTheDamageALockedOneIsNamedAndChangesAreReadAgain)
{
    std::string cut = WriteLibrary("Cut", {{"Ruby one", 200, 0, 0, 1}, {"Ruby two", 200, 0, 0, 1},
                                           {"Ruby three", 200, 0, 0, 1}});
    std::string bytes = ReadFileBytes(cut);
    WriteFileBytes(cut, bytes.substr(0, bytes.size() - 20 - 5000));  // into the third one's pixels
    std::string locked = WriteLibrary("Locked", {{"Ruby locked", 200, 0, 0, 1}});
    HANDLE lock = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);
    Open();
    OpenFind();
    Search("ruby");
    EXPECT_EQ((Strings{"Cut:Ruby one", "Cut:Ruby two"}), Found());
    EXPECT_EQ("2 materials found in 1 library; cannot read \"Locked.mlb\"", Status());

    // Meanwhile in other programs: the lock goes, and Cut is written anew.
    SendTitleBarClick(Form()->Handle());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == Form()->Handle(); }));
    CloseHandle(lock);
    WriteLibrary("Cut", {{"Ruby four", 0, 0, 200, 1}});
    SendTitleBarClick(FindForm->Handle());
    EXPECT_TRUE(PumpUntil([] { return Found().size() == 2 && Found()[0] == "Cut:Ruby four"; }));
    EXPECT_EQ((Strings{"Cut:Ruby four", "Locked:Ruby locked"}), Found());
    EXPECT_EQ("2 materials found in 2 libraries", Status());
    RECT cell = FindForm->FoundGrid->CellRect(0);
    EXPECT_TRUE(PumpUntil([&] { return NearColour(FoundPixel(cell.left + 14, cell.top + 34), 0, 0, 200); }));
}
}  // namespace
