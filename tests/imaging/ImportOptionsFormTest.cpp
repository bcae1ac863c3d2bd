// The import options dialog under Wine as the import window opens it and a
// user answers it in its own modal loop: its controls and their defaults,
// the seven set from the host's active material each time, the others kept,
// and the template "&Apply" gives.
#include "tests/imaging/ImportFixture.h"
#include "tests/ui_main/ScreenShot.h"

#include "host/TsxApi.h"
#include "hostsim/HostControl.h"
#include "ui/main/MaterialClipboard.h"

#include <commctrl.h>

#include <cstring>

namespace {

// The host's default material with the given changes, made the host's active material.
template <typename Change>
void MakeActive(Change change)
{
    HsimMaterial m;
    hsim_DefaultMaterial(&m);
    change(m);
    hsim_MakeActive(&m);
}

std::vector<std::string> ListItems(TComboBox* list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list->Count(); ++i)
        items.push_back(list->Strings(i));
    return items;
}

class ImportOptionsFormTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        OpenImport();
    }
    // Bars and lists as the dialog shows them when it opens.
    struct TShown {
        std::vector<int> Bars;
        std::string Facet, Shade;
    };
    static TShown Shown(TImportOptionsForm& dialog)
    {
        TShown shown;
        for (TTrackBar* bar : {dialog.AmbBar, dialog.ShiBar, dialog.RoughBar, dialog.TransBar, dialog.RefBar})
            shown.Bars.push_back(bar->Position());
        shown.Facet = dialog.FacetBox->Text();
        shown.Shade = dialog.ShadeBox->Text();
        return shown;
    }
    // The radio button of an "Import Images As" item clicked.
    static void ChooseImportAs(TImportOptionsForm& dialog, const char* item)
    {
        HWND button = FindWindowExA(dialog.ImportGroup->Handle(), nullptr, "BUTTON", item);
        RECT r;
        GetClientRect(button, &r);
        ClickAt(button, 8, r.bottom / 2);
    }
    // A text typed over an edit's text.
    static void TypeOver(TEdit* edit, const std::string& text)
    {
        ::ClickIn(edit->Handle(), 5, 5);
        PressKey(VK_END);
        for (size_t i = edit->Text().size(); i > 0; --i)
            PressKey(VK_BACK);
        TypeText(text);
    }
    static void ClickAt(HWND window, int x, int y)
    {
        ::ClickIn(window, x, y);
        PumpMessages(10);
    }
};

TEST_F(ImportOptionsFormTest, TheDialogHasItsControlsWithTheirDefaults)
{
    TImportOptionsForm* dialog = nullptr;
    TTfMaterialData templ;
    AskOptions(templ, [&](TImportOptionsForm& d) { dialog = &d; }, false);
    ASSERT_TRUE(dialog);
    EXPECT_EQ("Import Options", WindowCaption(dialog->Handle()));
    RECT r;
    GetWindowRect(dialog->Handle(), &r);
    EXPECT_EQ(389, r.right - r.left);
    EXPECT_EQ(265, r.bottom - r.top);
    LONG style = GetWindowLongA(dialog->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_EQ(dialog->Owner(), Application);

    EXPECT_EQ("Faceting", dialog->FacetGroup->Caption());
    EXPECT_EQ((std::vector<std::string>{"Faceted", "Auto Facet", "Smooth"}), ListItems(dialog->FacetBox));
    EXPECT_EQ("Shading", dialog->ShadeGroup->Caption());
    EXPECT_EQ((std::vector<std::string>{"Flat ", "Phong", "Metal"}), ListItems(dialog->ShadeBox));
    EXPECT_EQ("Surface", dialog->SurfaceGroup->Caption());
    TImage* pictures[] = {dialog->AmbImage, dialog->ShiImage, dialog->RoughImage, dialog->TransImage, dialog->RefImage};
    TTrackBar* bars[] = {dialog->AmbBar, dialog->ShiBar, dialog->RoughBar, dialog->TransBar, dialog->RefBar};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        TTrackBar* bar = bars[i];
        EXPECT_EQ(trVertical, bar->Orientation);
        EXPECT_EQ(0, bar->Min());
        EXPECT_EQ(100, bar->Max());
        EXPECT_EQ(10, bar->Frequency());
        EXPECT_EQ(tmBottomRight, bar->TickMarks);
        EXPECT_EQ(11, SendMessageA(bar->Handle(), TBM_GETNUMTICS, 0, 0));
        // Left to right, each under its picture.
        EXPECT_LE(pictures[i]->Top() + pictures[i]->Height(), bar->Top());
        EXPECT_FALSE(pictures[i]->Picture.Empty());
        if (i > 0) {
            EXPECT_GT(bar->Left(), bars[i - 1]->Left());
        }
    }
    for (TUpDown* spin : {dialog->USpin, dialog->VSpin}) {
        EXPECT_EQ(1, spin->Min());
        EXPECT_EQ(10000, spin->Max());
        EXPECT_FALSE(spin->Wrap);
        EXPECT_EQ(1, spin->Position());
    }
    EXPECT_EQ(dialog->Edit1, dialog->USpin->Associate());
    EXPECT_EQ(dialog->Edit2, dialog->VSpin->Associate());
    EXPECT_EQ("1", dialog->Edit1->Text());
    EXPECT_EQ("U-Repts", dialog->URepeatsGroup->Caption());
    EXPECT_EQ("V-Repts", dialog->VRepeatsGroup->Caption());
    EXPECT_EQ("Bump Amplitude", dialog->AmplitudeGroup->Caption());
    EXPECT_EQ("1.0", dialog->AmpEdit->Text());
    EXPECT_EQ("Options", dialog->OptionsGroup->Caption());
    EXPECT_EQ("Overlay", dialog->OverlayBox->Caption());
    EXPECT_EQ("Animate", dialog->AnimateBox->Caption());
    EXPECT_FALSE(dialog->OverlayBox->Checked());
    EXPECT_FALSE(dialog->AnimateBox->Checked());
    EXPECT_EQ("Import Images As", dialog->ImportGroup->Caption());
    EXPECT_EQ((std::vector<std::string>{"Texture", "Bump", "Texture + Bump"}), dialog->ImportGroup->Items());
    EXPECT_EQ(0, dialog->ImportGroup->ItemIndex());
    EXPECT_EQ("Store full pathname in material", dialog->FullPathsBox->Caption());
    EXPECT_TRUE(dialog->FullPathsBox->Checked());
    EXPECT_EQ("&Apply", dialog->BitBtn1->Caption());
    EXPECT_EQ(mrYes, dialog->BitBtn1->ModalResult);
    EXPECT_EQ(bkCancel, dialog->BitBtn2->Kind());

    // Everything shows whole: each group and control of the dialog inside its
    // client area and clear of the others, each control of a group inside it.
    auto inside = [](const TControl* c, int width, int height) {
        return c->Left() >= 0 && c->Top() >= 0 && c->Left() + c->Width() <= width && c->Top() + c->Height() <= height;
    };
    const std::vector<TControl*>& top = dialog->Controls();
    for (size_t i = 0; i < top.size(); ++i) {
        SCOPED_TRACE(top[i]->Caption());
        EXPECT_TRUE(inside(top[i], dialog->ClientWidth(), dialog->ClientHeight()));
        for (size_t j = i + 1; j < top.size(); ++j) {
            const TControl *a = top[i], *b = top[j];
            EXPECT_TRUE(a->Left() + a->Width() <= b->Left() || b->Left() + b->Width() <= a->Left() ||
                        a->Top() + a->Height() <= b->Top() || b->Top() + b->Height() <= a->Top())
                << "over " << b->Caption();
        }
        if (auto* group = dynamic_cast<TWinControl*>(top[i])) {
            for (const TControl* child : group->Controls())
                EXPECT_TRUE(inside(child, group->Width(), group->Height())) << child->Caption();
        }
    }
}

TEST_F(ImportOptionsFormTest, WithoutAnActiveMaterialItOpensWithTheDefaultsAndApplyGivesThemAtOnce)
{
    hsim_ClearActive();
    TShown shown;
    TTfMaterialData templ;
    ASSERT_TRUE(AskOptions(templ, [&](TImportOptionsForm& dialog) {
        shown = Shown(dialog);
        SaveScreenShot(dialog.Handle(), "import_options");
    }));
    EXPECT_EQ((std::vector<int>{60, 80, 60, 100, 100}), shown.Bars);
    EXPECT_EQ("Auto Facet", shown.Facet);
    EXPECT_EQ("Phong", shown.Shade);
    EXPECT_EQ(0.4f, templ.Ambience);
    EXPECT_EQ(0.2f, templ.Shininess);
    EXPECT_EQ(0.4f, templ.Roughness);
    EXPECT_EQ(1.0f, templ.Color[3]);
    EXPECT_EQ(1.0f, templ.Ior);
    EXPECT_EQ('a', templ.Faceting);
    EXPECT_EQ('p', templ.Shading);
    EXPECT_EQ(1.0f, templ.Bump.Amplitude);
    EXPECT_EQ(2, +templ.Texture.Flags);
    EXPECT_EQ(0, +templ.Bump.Flags);
    EXPECT_TRUE(Import()->FStoreFullPath);
    EXPECT_EQ(0u, hsim_GetActive());
}

TEST_F(ImportOptionsFormTest, RefractionOpensFromTheActiveMaterialAndTheBarsValueIsStored)
{
    const struct {
        float Ior;
        int RefBar;
        float Stored;
    } cases[] = {{1.5f, 50, 1.5f}, {2.5f, 0, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ior);
        MakeActive([&](HsimMaterial& m) { m.Ior = c.Ior; });
        int opened = -1;
        TTfMaterialData templ;
        ASSERT_TRUE(AskOptions(templ, [&](TImportOptionsForm& dialog) { opened = dialog.RefBar->Position(); }));
        EXPECT_EQ(c.RefBar, opened);
        EXPECT_EQ(c.Stored, templ.Ior);
    }
}

TEST_F(ImportOptionsFormTest, AnAmplitudeThatIsNoNumberStoresOne)
{
    const struct {
        const char* Typed;
        float Stored;
    } cases[] = {{"abc", 1.0f}, {"2.5", 2.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        TTfMaterialData templ;
        ASSERT_TRUE(AskOptions(templ, [&](TImportOptionsForm& dialog) { TypeOver(dialog.AmpEdit, c.Typed); }));
        EXPECT_EQ(c.Stored, templ.Bump.Amplitude);
    }
}

TEST_F(ImportOptionsFormTest, OverlayAppliesToTheTextureOnlyAndAnimateToBoth)
{
    TTfMaterialData templ;
    ASSERT_TRUE(AskOptions(templ, [](TImportOptionsForm& dialog) {
        ChooseImportAs(dialog, "Bump");
        ClickAt(dialog.OverlayBox->Handle(), 8, 8);
        ClickAt(dialog.AnimateBox->Handle(), 8, 8);
    }));
    EXPECT_EQ(0, +templ.Texture.Flags);
    EXPECT_EQ(6, +templ.Bump.Flags);

    ASSERT_TRUE(AskOptions(templ, [](TImportOptionsForm& dialog) {
        ChooseImportAs(dialog, "Texture + Bump");
        RECT r;
        GetClientRect(dialog.USpin->Handle(), &r);
        ClickAt(dialog.USpin->Handle(), r.right / 2, r.bottom / 4);  // up: 2
        TypeOver(dialog.Edit2, "40");
    }));
    EXPECT_EQ(7, +templ.Texture.Flags);
    EXPECT_EQ(6, +templ.Bump.Flags);
    EXPECT_EQ(2.0f, templ.Texture.URepeats);
    EXPECT_EQ(40.0f, templ.Texture.VRepeats);
    EXPECT_EQ(2.0f, templ.Bump.URepeats);
    EXPECT_EQ(40.0f, templ.Bump.VRepeats);
}

TEST_F(ImportOptionsFormTest, TheFirstShadingItemIsChosenByItsPosition)
{
    TTfMaterialData templ;
    std::string chosen;
    ASSERT_TRUE(AskOptions(templ, [&](TImportOptionsForm& dialog) {
        ChooseListItem(dialog.ShadeBox, VK_HOME);
        ChooseListItem(dialog.FacetBox, VK_END);
        chosen = dialog.ShadeBox->Text() + "|" + dialog.FacetBox->Text();
    }));
    EXPECT_EQ("Flat |Smooth", chosen);
    EXPECT_EQ('f', templ.Shading);
    EXPECT_EQ('s', templ.Faceting);
}

TEST_F(ImportOptionsFormTest, EachOpeningSetsTheSevenFromTheActiveMaterialAndKeepsTheRest)
{
    MakeActive([](HsimMaterial& m) {
        m.Surface = {0.25f, 0.5f, 0.75f};
        m.Ior = 1.2f;
        m.Color[3] = 30;
        m.FacetingType = tsxFACET_FACETED;
        m.ShadingType = tsxSHADE_METAL;
    });
    TImportOptionsForm* first = nullptr;
    TTfMaterialData templ;
    ASSERT_TRUE(AskOptions(templ, [&](TImportOptionsForm& dialog) {
        first = &dialog;
        ClickAt(dialog.AmbBar->Handle(), 10, 100);  // moves the bar a page down
        ChooseImportAs(dialog, "Bump");
        ClickAt(dialog.OverlayBox->Handle(), 8, 8);
        ClickAt(dialog.FullPathsBox->Handle(), 8, 8);
        TypeOver(dialog.AmpEdit, "2.5");
        TypeOver(dialog.Edit1, "7");
    }));
    EXPECT_FALSE(Import()->FStoreFullPath);

    // The import window closed and opened again: the same dialog.
    ClickControl(Import()->CancelButton);
    PumpMessages(20);
    OpenImport();
    MakeActive([](HsimMaterial& m) {
        m.Surface = {0.25f, 0.5f, 0.75f};
        m.Ior = 1.2f;
        m.Color[3] = 30;
        m.FacetingType = tsxFACET_SMOOTH;
        m.ShadingType = tsxSHADE_FLAT;
    });
    TShown shown;
    TImportOptions kept;
    ASSERT_TRUE(AskOptions(templ, [&](TImportOptionsForm& dialog) {
        EXPECT_EQ(first, &dialog);
        shown = Shown(dialog);
        kept = dialog.Options();
    }));
    EXPECT_EQ((std::vector<int>{75, 50, 25, 30, 80}), shown.Bars);
    EXPECT_EQ("Smooth", shown.Facet);
    EXPECT_EQ("Flat ", shown.Shade);
    EXPECT_EQ(ImportAsBump, kept.ImportGroup);
    EXPECT_TRUE(kept.OverlayBox);
    EXPECT_FALSE(kept.AnimateBox);
    EXPECT_FALSE(kept.FullPathsBox);
    EXPECT_EQ("2.5", kept.AmpEdit);
    EXPECT_EQ(7, kept.USpin);
    EXPECT_EQ(1, kept.VSpin);
    EXPECT_EQ(0.3f, templ.Color[3]);
    EXPECT_EQ(1.2f, templ.Ior);
}

TEST_F(ImportOptionsFormTest, EveryChoiceReachesEachImportedMaterialAndTheRestComesFromTheActiveMaterial)
{
    MakeActive([](HsimMaterial& m) {
        m.Surface = {0.25f, 0.5f, 0.75f};
        m.Ior = 1.5f;
        m.Color[0] = 255, m.Color[1] = 128, m.Color[2] = 0, m.Color[3] = 30;
        m.AutofacetAngle = 45;
        m.FacetingType = tsxFACET_FACETED;
        m.ShadingType = tsxSHADE_PHONG;
        m.Texture.Value1 = 0.25f, m.Texture.Value2 = 0.75f;
        m.Bump.Value1 = 0.125f, m.Bump.Value2 = 0.5f;
        m.EnvrFlags = 1;
        std::strcpy(m.EnvrFile, "sky.bmp");
    });
    const tsxMATERIAL active = hsim_GetActive();
    WriteImage("a.bmp", 8, 8, 0xFF0000);
    WriteImage("b.tga", 8, 8, 0x00FF00, TImageFormat::Tga);
    ShowImages();
    ClickControl(Import()->CheckAllButton);
    std::vector<int> opened;
    CopyChecked([&](TImportOptionsForm& dialog) {
        opened = Shown(dialog).Bars;
        SendKeyTo(dialog.AmbBar->Handle(), VK_HOME);  // 75 to 0
        SendKeyTo(dialog.ShiBar->Handle(), VK_END);   // 50 to 100
        for (int i = 0; i < 5; ++i)
            SendKeyTo(dialog.RoughBar->Handle(), VK_DOWN);  // 25 to 30
        for (int i = 0; i < 10; ++i)
            SendKeyTo(dialog.TransBar->Handle(), VK_UP);  // 30 to 20
        SendKeyTo(dialog.RefBar->Handle(), VK_HOME);  // 50 to 0
        ChooseListItem(dialog.FacetBox, VK_END);
        ChooseListItem(dialog.ShadeBox, VK_END);
        RECT r;
        GetClientRect(dialog.USpin->Handle(), &r);
        ClickAt(dialog.USpin->Handle(), r.right / 2, r.bottom / 4);
        ClickAt(dialog.USpin->Handle(), r.right / 2, r.bottom / 4);  // 1 to 3
        TypeOver(dialog.Edit2, "12");
        TypeOver(dialog.AmpEdit, "0.5");
        ClickAt(dialog.OverlayBox->Handle(), 8, 8);
        ClickAt(dialog.AnimateBox->Handle(), 8, 8);
        ChooseImportAs(dialog, "Texture + Bump");
        ClickAt(dialog.FullPathsBox->Handle(), 8, 8);
    });
    EXPECT_EQ((std::vector<int>{75, 50, 25, 30, 50}), opened);
    ASSERT_EQ(2u, MaterialClipboard.size());
    float rgba[4];
    ColorToFloats(PackRGBA(255, 128, 0, 30), rgba);
    for (const auto& material : MaterialClipboard) {
        const TTfMaterialData& d = material->FData;
        SCOPED_TRACE(material->FName);
        EXPECT_EQ('m', d.Shading);
        EXPECT_EQ('s', d.Faceting);
        EXPECT_EQ(45, d.AutofacetAngle);
        EXPECT_EQ(rgba[0], d.Color[0]);
        EXPECT_EQ(rgba[1], d.Color[1]);
        EXPECT_EQ(rgba[2], d.Color[2]);
        EXPECT_FLOAT_EQ(0.2f, d.Color[3]);
        EXPECT_FLOAT_EQ(1.0f, d.Ambience);
        EXPECT_FLOAT_EQ(0.0f, d.Shininess);
        EXPECT_FLOAT_EQ(0.7f, d.Roughness);
        EXPECT_FLOAT_EQ(2.0f, d.Ior);
        EXPECT_EQ(7, +d.Texture.Flags);
        EXPECT_EQ(material->FName, d.Texture.FileName);
        EXPECT_EQ(3.0f, d.Texture.URepeats);
        EXPECT_EQ(12.0f, d.Texture.VRepeats);
        EXPECT_EQ(0.25f, d.Texture.Value1);
        EXPECT_EQ(0.75f, d.Texture.Value2);
        EXPECT_EQ(6, +d.Bump.Flags);
        EXPECT_EQ(material->FName, d.Bump.FileName);
        EXPECT_EQ(3.0f, d.Bump.URepeats);
        EXPECT_EQ(12.0f, d.Bump.VRepeats);
        EXPECT_EQ(0.125f, d.Bump.Value1);
        EXPECT_EQ(0.5f, d.Bump.Value2);
        EXPECT_EQ(0.5f, d.Bump.Amplitude);
        EXPECT_EQ(0, +d.Environ.Flags);
        EXPECT_EQ("", d.Environ.FileName);
    }
    // The host's active material is the same one, unchanged.
    EXPECT_EQ(active, hsim_GetActive());
    HsimMaterial m;
    ASSERT_EQ(1, hsim_ReadMaterial(active, &m));
    EXPECT_EQ(1.5f, m.Ior);
    EXPECT_EQ(0.25f, m.Surface.Ambience);
}

TEST_F(ImportOptionsFormTest, CancelOrTheCloseButtonReturnsFalseAndChangesNothing)
{
    TTfMaterialData templ;
    templ.Ior = 7.0f;
    EXPECT_FALSE(AskOptions(templ, nullptr, false));
    EXPECT_EQ(7.0f, templ.Ior);
    DuringTheWait([] {
        SendClick(CloseButton(ImportOptionsForm->Handle()));
        PumpMessages(100);
        if (ImportOptionsForm->ModalResult == mrNone)
            ImportOptionsForm->ModalResult = -1;
    });
    EXPECT_FALSE(Import()->GetImportOptions(templ));
    EXPECT_EQ(7.0f, templ.Ior);
    EXPECT_TRUE(Import()->FStoreFullPath);
}

}  // namespace
