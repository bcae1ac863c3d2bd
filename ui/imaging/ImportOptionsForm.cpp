#include "ui/imaging/ImportOptionsForm.h"

TImportOptionsForm* ImportOptionsForm = nullptr;

namespace {
constexpr int PictureSize = 16;
enum TSurfacePicture { spAmbience, spShininess, spRoughness, spTransparency, spRefraction };

TFont DialogFont(int style = 0)
{
    return TFont{"Arial", 12, style, clBlack};
}

TGroupBox* Group(TImportOptionsForm* form, const std::string& caption, int left, int top, int width, int height)
{
    auto* group = PlaceControl<TGroupBox>(form, form, left, top, width, height);
    group->SetCaption(caption);
    group->SetFont(DialogFont(fsItalic));
    return group;
}

TComboBox* ListOf(TImportOptionsForm* form, TGroupBox* group, const std::array<const char*, 3>& items)
{
    auto* list = PlaceControl<TComboBox>(form, group, 6, 16, group->Width() - 12, 21);
    list->Style = csDropDownList;
    list->SetFont(DialogFont());
    for (const char* item : items)
        list->Add(item);
    return list;
}

TEdit* RepeatsBox(TImportOptionsForm* form, TGroupBox* group, TUpDown*& spin)
{
    auto* edit = PlaceControl<TEdit>(form, group, 6, 16, group->Width() - 29, 21);
    edit->SetFont(DialogFont());
    spin = PlaceControl<TUpDown>(form, group, group->Width() - 23, 16, 17, 21);
    spin->SetRange(1, 10000);
    spin->SetPosition(1);
    spin->SetAssociate(edit);
    return edit;
}

TCheckBox* Box(TImportOptionsForm* form, TWinControl* parent, const std::string& caption, int left, int top,
               int width)
{
    auto* box = PlaceControl<TCheckBox>(form, parent, left, top, width, 17);
    box->SetCaption(caption);
    box->SetFont(DialogFont());
    return box;
}

void Line(TCanvas& c, int x1, int y1, int x2, int y2, TColor color)
{
    c.Pen = TPen{color, 1};
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Small pictures of what each bar sets: a dimly lit ball, a ball with a
// bright highlight, a rough ridge, a checkerboard seen through a pane and a
// ray bent by a block of glass.
void DrawSurfacePicture(TBitmap& bitmap, TSurfacePicture picture)
{
    bitmap.SetSize(PictureSize, PictureSize, pf24bit);
    TBitmapCanvas c(bitmap);
    c.Brush = TBrush{clSilver, bsSolid};
    c.FillRect(RECT{0, 0, PictureSize, PictureSize});
    switch (picture) {
    case spAmbience:
    case spShininess:
        c.Pen = TPen{clBlack, 1};
        c.Brush = TBrush{picture == spAmbience ? RGB(110, 80, 40) : RGB(200, 120, 40), bsSolid};
        c.Ellipse(2, 2, 14, 14);
        if (picture == spShininess) {
            c.Pen = TPen{clWhite, 1};
            c.Brush = TBrush{clWhite, bsSolid};
            c.Ellipse(5, 5, 8, 8);
        }
        break;
    case spRoughness:
        for (int x = 1; x < 15; ++x)
            Line(c, x, 12, x, 12 - (x * 7 % 5) - 2, RGB(90, 60, 30));
        Line(c, 1, 13, 15, 13, clBlack);
        break;
    case spTransparency:
        for (int y = 2; y < 14; y += 4)
            for (int x = 2; x < 14; x += 4) {
                c.Brush = TBrush{((x + y) / 4) % 2 ? clWhite : clGray, bsSolid};
                c.FillRect(RECT{x, y, x + 4, y + 4});
            }
        c.Brush.Style = bsClear;
        c.Pen = TPen{clNavy, 1};
        c.Rectangle(1, 1, 15, 15);
        break;
    case spRefraction:
        c.Pen = TPen{RGB(120, 160, 200), 1};
        c.Brush = TBrush{RGB(170, 210, 240), bsSolid};
        c.Rectangle(1, 6, 15, 12);
        Line(c, 2, 0, 6, 6, clRed);
        Line(c, 6, 6, 8, 12, clRed);
        Line(c, 8, 12, 12, 16, clRed);
        break;
    }
}
}  // namespace

TImportOptionsForm::TImportOptionsForm(TComponent* owner) : TTsxForm(owner)
{
    SetCaption("Import Options");
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetBounds(0, 0, 389, 265);
    Position = poScreenCenter;
    SetFont(DialogFont());

    FacetGroup = Group(this, "Faceting", 8, 4, 108, 44);
    FacetBox = ListOf(this, FacetGroup, FacetItems);
    ShadeGroup = Group(this, "Shading", 8, 52, 108, 44);
    ShadeBox = ListOf(this, ShadeGroup, ShadeItems);
    OptionsGroup = Group(this, "Options", 8, 100, 108, 56);
    OverlayBox = Box(this, OptionsGroup, "Overlay", 8, 16, 90);
    AnimateBox = Box(this, OptionsGroup, "Animate", 8, 34, 90);

    BuildSurface();

    URepeatsGroup = Group(this, "U-Repts", 268, 4, 108, 44);
    Edit1 = RepeatsBox(this, URepeatsGroup, USpin);
    VRepeatsGroup = Group(this, "V-Repts", 268, 52, 108, 44);
    Edit2 = RepeatsBox(this, VRepeatsGroup, VSpin);
    AmplitudeGroup = Group(this, "Bump Amplitude", 268, 100, 108, 44);
    AmpEdit = PlaceControl<TEdit>(this, AmplitudeGroup, 6, 16, 96, 21);
    AmpEdit->SetFont(DialogFont());
    AmpEdit->SetText("1.0");

    ImportGroup = PlaceControl<TRadioGroup>(this, this, 8, 160, 160, 72);
    ImportGroup->SetCaption("Import Images As");
    ImportGroup->SetFont(DialogFont(fsItalic));
    ImportGroup->SetItems({ImportAsItems.begin(), ImportAsItems.end()});
    ImportGroup->SetItemIndex(ImportAsTexture);
    FullPathsBox = Box(this, this, "Store full pathname in material", 180, 166, 196);
    FullPathsBox->SetChecked(true);

    BitBtn1 = PlaceControl<TBitBtn>(this, this, 192, 202, 88, 27);
    BitBtn1->SetKind(bkYes);
    BitBtn1->SetCaption("&Apply");
    BitBtn2 = PlaceControl<TBitBtn>(this, this, 288, 202, 88, 27);
    BitBtn2->SetKind(bkCancel);
    DoCreate();
}

void TImportOptionsForm::BuildSurface()
{
    SurfaceGroup = Group(this, "Surface", 122, 4, 140, 152);
    struct TBarInfo {
        TImage** Picture;
        TTrackBar** Bar;
        TSurfacePicture Kind;
        const char* Hint;
    };
    const TBarInfo bars[] = {
        {&AmbImage, &AmbBar, spAmbience, "Ambient"},
        {&ShiImage, &ShiBar, spShininess, "Shininess"},
        {&RoughImage, &RoughBar, spRoughness, "Roughness"},
        {&TransImage, &TransBar, spTransparency, "Transparency"},
        {&RefImage, &RefBar, spRefraction, "Index of Refraction"},
    };
    int left = 6;
    for (const TBarInfo& info : bars) {
        auto* picture = PlaceControl<TImage>(this, SurfaceGroup, left + 5, 16, PictureSize, PictureSize);
        DrawSurfacePicture(picture->Picture, info.Kind);
        picture->Hint = info.Hint;
        auto* bar = new TTrackBar(this);
        bar->Orientation = trVertical;
        bar->TickMarks = tmBottomRight;
        bar->SetParent(SurfaceGroup);
        bar->SetBounds(left, 34, 26, 112);
        bar->SetRange(0, 100);
        bar->SetFrequency(10);
        bar->SetPosition(0);
        bar->Hint = info.Hint;
        *info.Picture = picture;
        *info.Bar = bar;
        left += 27;
    }
    ShowHint = true;
}

TImportOptionsForm::~TImportOptionsForm()
{
    if (ImportOptionsForm == this)
        ImportOptionsForm = nullptr;
}

TImportOptions TImportOptionsForm::Options()
{
    TImportOptions options;
    options.AmbBar = AmbBar->Position();
    options.ShiBar = ShiBar->Position();
    options.RoughBar = RoughBar->Position();
    options.TransBar = TransBar->Position();
    options.RefBar = RefBar->Position();
    options.FacetBox = FacetBox->ItemIndex();
    options.ShadeBox = ShadeBox->ItemIndex();
    options.USpin = USpin->Position();
    options.VSpin = VSpin->Position();
    options.AmpEdit = AmpEdit->Text();
    options.OverlayBox = OverlayBox->Checked();
    options.AnimateBox = AnimateBox->Checked();
    options.ImportGroup = ImportGroup->ItemIndex();
    options.FullPathsBox = FullPathsBox->Checked();
    return options;
}

void TImportOptionsForm::SetOptions(const TImportOptions& options)
{
    AmbBar->SetPosition(options.AmbBar);
    ShiBar->SetPosition(options.ShiBar);
    RoughBar->SetPosition(options.RoughBar);
    TransBar->SetPosition(options.TransBar);
    RefBar->SetPosition(options.RefBar);
    FacetBox->SetItemIndex(options.FacetBox);
    ShadeBox->SetItemIndex(options.ShadeBox);
    USpin->SetPosition(options.USpin);
    VSpin->SetPosition(options.VSpin);
    AmpEdit->SetText(options.AmpEdit);
    OverlayBox->SetChecked(options.OverlayBox);
    AnimateBox->SetChecked(options.AnimateBox);
    ImportGroup->SetItemIndex(options.ImportGroup);
    FullPathsBox->SetChecked(options.FullPathsBox);
}
