// The controls of the Audition window, created in the order their alignment needs.
#include "ui/audition/AuditionForm.h"
#include "ui/audition/AuditionGlyphs.h"

#include <type_traits>

namespace {

// Light text on the window's black; edits and buttons keep dark text on their light faces.
constexpr TColor TextColor = RGB(220, 224, 235);
constexpr TColor LinkColor = RGB(255, 215, 110);
constexpr TColor HelpStripColor = RGB(64, 64, 64);

TFont ArialFont(TColor color, int style = 0)
{
    return TFont{"Arial", 9, style, color};
}

// Panels are black like the window unless told otherwise.
template <typename T>
T* Aligned(TComponent* owner, TWinControl* parent, TAlign align, int size = 0)
{
    auto* control = PlaceAligned<T>(owner, parent, align, size);
    if constexpr (std::is_base_of_v<TPanel, T>)
        control->SetColor(clBlack);
    return control;
}

TGroupBox* GroupBoxAt(TComponent* owner, TWinControl* parent, const char* caption, int left, int top, int width,
                      int height)
{
    auto* group = PlaceControl<TGroupBox>(owner, parent, left, top, width, height);
    group->SetCaption(caption);
    return group;
}

// A toggle on a two-glyph strip that shows glyph 0 while down.
TBmpButton* Toggle(TComponent* owner, TWinControl* parent, int left, int top, TAuditionSymbol symbol, const char* hint)
{
    auto* button = PlaceControl<TBmpButton>(owner, parent, left, top, 28, 26);
    TBitmap strip;
    DrawToggleStrip(strip, symbol);
    button->SetBitmap(strip);
    button->SetGlyphs(2);
    button->SetDisabledGlyph(2);
    button->SetRolloverGlyph(3);
    button->Toggle = true;
    button->SetOnGlyph(0);
    button->SetOffGlyph(1);
    button->SetDown(false);
    button->Hint = hint;
    return button;
}

TBitBtn* Button(TComponent* owner, TWinControl* parent, int left, int width, const char* caption,
                TAuditionButtonGlyph glyph)
{
    auto* button = PlaceControl<TBitBtn>(owner, parent, left, 4, width, 25);
    button->SetCaption(caption);
    button->SetFont(ArialFont(clBlack));
    DrawButtonGlyph(button->Glyph, glyph);
    return button;
}

TEdit* PathEdit(TComponent* owner, TWinControl* parent)
{
    auto* edit = PlaceControl<TEdit>(owner, parent, 8, 15, 133, 20);
    edit->SetFont(ArialFont(clBlack));
    return edit;
}

TSpeedButton* BrowseButton(TComponent* owner, TWinControl* parent, const char* hint)
{
    auto* button = PlaceControl<TSpeedButton>(owner, parent, 146, 14, 22, 22);
    button->Hint = hint;
    DrawButtonGlyph(button->Glyph, abBrowse);
    return button;
}

}  // namespace

void TAuditionForm::BuildLayout()
{
    SetCaption("Audition");
    SetColor(clBlack);
    SetFont(ArialFont(TextColor));
    ShowHint = true;
    Position = poScreenCenter;
    SetBounds(0, 0, 468, 408);

    KnobImage = PlaceControl<TImage>(this, this, 0, 0, 16, 16);
    KnobImage->Hide();
    DrawKnobFace(KnobImage->Picture, 16);
    Knob32Image = PlaceControl<TImage>(this, this, 0, 0, 32, 32);
    Knob32Image->Hide();
    DrawKnobFace(Knob32Image->Picture, 32);
    FileBox = new TFileListBox(this);
    FileBox->Hide();

    PanelHelp = Aligned<TPanel>(this, this, alBottom, 11);
    PanelHelp->SetColor(HelpStripColor);
    HelpImage = Aligned<TImage>(this, PanelHelp, alLeft, 16);
    DrawButtonGlyph(HelpImage->Picture, abHelp);
    HelpImage->Hint = "Audition Help";
    HelpImage->OnClick = [this](TObject* s) { HelpImageClick(s); };
    StatusLabel = Aligned<TLabel>(this, PanelHelp, alClient);

    PanelSettings = Aligned<TPanel>(this, this, alRight, 185);
    PanelSettings->OnDblClick = [this](TObject* s) { PanelSettingsDblClick(s); };
    BuildSettingsPanel();

    PanelCentre = Aligned<TPanel>(this, this, alClient);
    BuildTopArea();
    PanelButtons = Aligned<TPanel>(this, PanelCentre, alBottom, 32);
    AuditionButton = Button(this, PanelButtons, 3, 85, "Audition", abAudition);
    RandomizeButton = Button(this, PanelButtons, 92, 84, "Randomize", abRandomize);
    CopyButton = Button(this, PanelButtons, 180, 93, "Copy Materials", abCopy);
    AuditionButton->OnClick = [this](TObject* s) { AuditionButtonClick(s); };
    RandomizeButton->OnClick = [this](TObject* s) { RandBtnClick(s); };
    CopyButton->OnClick = [this](TObject* s) { CopyButtonClick(s); };

    AuditionGrid = Aligned<TDrawGrid>(this, PanelCentre, alClient);
    AuditionGrid->SetFixedRows(0);
    AuditionGrid->SetColCount(3);
    AuditionGrid->SetRowCount(3);
    AuditionGrid->SetDefaultColWidth(90);
    AuditionGrid->SetDefaultRowHeight(80);
    AuditionGrid->OnDrawCell = [this](TObject* s, int col, int row, const RECT& rect, int state) {
        AuditionGridDrawCell(s, col, row, rect, state);
    };
    AuditionGrid->OnMouseUp = [this](TObject* s, TMouseButton button, int shift, int x, int y) {
        AuditionGridMouseUp(s, button, shift, x, y);
    };

    Timer = new TTimer(this);
    Timer->SetEnabled(false);
    Timer->OnTimer = [this](TObject* s) { TimerTimer(s); };
    RandTimer = new TTimer(this);
    RandTimer->SetEnabled(false);
    RandTimer->OnTimer = [this](TObject* s) { RandTimerTimer(s); };
}

void TAuditionForm::BuildTopArea()
{
    PanelTop = Aligned<TPanel>(this, PanelCentre, alTop, 92);
    PanelMore = Aligned<TPanel>(this, PanelTop, alRight, 38);
    MoreButton = PlaceControl<TBmpButton>(this, PanelMore, 8, 6, 22, 22);
    TBitmap strip;
    DrawMoreStrip(strip);
    MoreButton->SetBitmap(strip);
    MoreButton->SetGlyphs(2);
    MoreButton->SetDisabledGlyph(2);
    MoreButton->SetRolloverGlyph(3);
    MoreButton->Toggle = true;
    MoreButton->SetOnGlyph(1);
    MoreButton->SetOffGlyph(0);
    MoreButton->SetDown(false);
    MoreButton->Hint = "Show/Hide advanced options";
    MoreButton->OnClick = MoreButton->OnDblClick = [this](TObject* s) { MoreButtonClick(s); };

    GroupBox4 = GroupBoxAt(this, PanelTop, "Surface Options (Auditioning and Randomizing)", 0, 0, 237, 44);
    for (int p = 0; p < AuditionPropertyCount; ++p)
        PropertyToggles[p] = Toggle(this, GroupBox4, 7 + 28 * p, 13, PropertySymbol(TAuditionProperty(p)),
                                    AuditionProperties[p].Hint);
    AmbBtn = PropertyToggles[apAmbience];
    ShiBtn = PropertyToggles[apShininess];
    RghBtn = PropertyToggles[apRoughness];
    TrnBtn = PropertyToggles[apTransparency];
    RefBtn = PropertyToggles[apRefraction];
    RedBtn = PropertyToggles[apRed];
    GrnBtn = PropertyToggles[apGreen];
    BluBtn = PropertyToggles[apBlue];
    ShiBtn->SetDown(true);

    GroupBox3 = GroupBoxAt(this, PanelTop, "Texturing Options (Randomizing Only)", 0, 46, 237, 44);
    for (int t = 0; t < TexturingToggleCount; ++t) {
        TexturingToggles[t] = Toggle(this, GroupBox3, 8 + 28 * t, 13, TexturingSymbol(TTexturingToggle(t)),
                                     TexturingHints[t]);
        TexturingToggles[t]->OnClick = [this](TObject* s) { BmpBtnClick(s); };
    }
    BmpBtn = TexturingToggles[ttBumps];
    TexBtn = TexturingToggles[ttTextures];
    GntBtn = TexturingToggles[ttGranite];
    MrbBtn = TexturingToggles[ttMarble];
    WoodBtn = TexturingToggles[ttWood];
}

void TAuditionForm::BuildSettingsPanel()
{
    GroupBox2 = GroupBoxAt(this, PanelSettings, "Settings", 2, 0, 181, 230);
    GroupBox2->OnDblClick = [this](TObject* s) { PanelSettingsDblClick(s); };
    MinLabel = PlaceControl<TLabel>(this, GroupBox2, 72, 16, 30, 14);
    MinLabel->SetCaption("Start");
    MinLabel->Hint = "Click to copy minimum values from current material";
    MinLabel->OnClick = [this](TObject* s) { MinLabelClick(s); };
    MaxLabel = PlaceControl<TLabel>(this, GroupBox2, 112, 16, 30, 14);
    MaxLabel->SetCaption("End");
    MaxLabel->Hint = "Click to copy maximum values from current material";
    MaxLabel->OnClick = [this](TObject* s) { MaxLabelClick(s); };
    for (TLabel* label : {MinLabel, MaxLabel}) {
        label->SetFont(ArialFont(LinkColor, fsUnderline));
        label->Cursor = crHandPoint;
    }
    BuildKnobRows();

    GroupBox5 = GroupBoxAt(this, PanelSettings, "Texture Path (Randomizing Only)", 2, 232, 181, 42);
    TexPathEdit = PathEdit(this, GroupBox5);
    SelectTexPathButton = BrowseButton(this, GroupBox5, "Browse For Texture Path");
    SelectTexPathButton->OnClick = [this](TObject* s) { SelectTexPathButtonClick(s); };
    Group = GroupBoxAt(this, PanelSettings, "Bump Path (Randomizing Only)", 2, 276, 181, 42);
    BumpPathEdit = PathEdit(this, Group);
    SelectBumpPathButton = BrowseButton(this, Group, "Browse For Bump Path");
    SelectBumpPathButton->OnClick = [this](TObject* s) { SelectBumpPathButtonClick(s); };

    GroupBox1 = GroupBoxAt(this, PanelSettings, "Audition Speed", 2, 320, 181, 48);
    SpeedKnob = PlaceControl<TKnob>(this, GroupBox1, 10, 13, 32, 32);
    SpeedKnob->Hint = "Adjust Audition speed";
    SpeedKnob->SetMin(1);
    SpeedKnob->SetMax(200);
    SpeedKnob->SetPosition(30);
    SpeedKnob->Divider = 1;
    SpeedKnob->Granularity = 1;
    SpeedKnob->SetCenterX(17);
    SpeedKnob->SetCenterY(15);
    SpeedKnob->SetRadius(9);
    SpeedKnob->SetDotSize(4);
    SpeedKnob->SetImage(Knob32Image);
    FuzzyLabel1 = PlaceControl<TFuzzyLabel>(this, GroupBox1, 52, 24, 110, 14);
    FuzzyLabel1->SetStrings({"Fastest", "Very Fast", "Faster", "Fast", "Medium", "Slow", "Slower", "Very Slow",
                             "Slowest"});
    FuzzyLabel1->SetKnob(SpeedKnob);
}

void TAuditionForm::BuildKnobRows()
{
    auto knob = [this](int left, int top, int p, float value) {
        const TAuditionPropertyInfo& info = AuditionProperties[p];
        auto* k = PlaceControl<TKnob>(this, GroupBox2, left, top, 16, 16);
        k->SetCenterX(8);
        k->SetCenterY(8);
        k->SetRadius(4);
        k->SetDotSize(2);
        k->Cursor = crSizeWE;
        k->Multiplier = 1;
        k->SetRevolutions(0);
        k->Divider = info.Divider;
        k->Granularity = p <= apRefraction ? -5 : 1;
        k->SetMin(0);
        k->SetMax(info.MaxPosition);
        k->SetImage(KnobImage);
        k->SetValue(value);
        return k;
    };
    auto edit = [this](int left, int top, TKnob* k) {
        auto* e = PlaceControl<TKnobEdit>(this, GroupBox2, left, top, 25, 20);
        e->SetFont(ArialFont(clBlack));
        e->SetKnob(k);
        return e;
    };
    for (int p = 0; p < AuditionPropertyCount; ++p) {
        const int top = 34 + 24 * p;
        auto* icon = PlaceControl<TImage>(this, GroupBox2, 20, top + 2, 16, 16);
        DrawRowIcon(icon->Picture, PropertySymbol(TAuditionProperty(p)));
        StartKnobs[p] = knob(55, top + 2, p, AuditionProperties[p].DesignedStart);
        StartEdits[p] = edit(75, top, StartKnobs[p]);
        EndKnobs[p] = knob(145, top + 2, p, AuditionProperties[p].DesignedEnd);
        EndEdits[p] = edit(117, top, EndKnobs[p]);
    }
    AmbMinKnob = StartKnobs[apAmbience];
    AmbMaxKnob = EndKnobs[apAmbience];
    ShiMinKnob = StartKnobs[apShininess];
    ShiMaxKnob = EndKnobs[apShininess];
    RghMinKnob = StartKnobs[apRoughness];
    RghMaxKnob = EndKnobs[apRoughness];
    TrnMinKnob = StartKnobs[apTransparency];
    TrnMaxKnob = EndKnobs[apTransparency];
    RefMinKnob = StartKnobs[apRefraction];
    RefMaxKnob = EndKnobs[apRefraction];
    RedMinKnob = StartKnobs[apRed];
    RedMaxKnob = EndKnobs[apRed];
    GrnMinKnob = StartKnobs[apGreen];
    GrnMaxKnob = EndKnobs[apGreen];
    BluMinKnob = StartKnobs[apBlue];
    BluMaxKnob = EndKnobs[apBlue];
}
