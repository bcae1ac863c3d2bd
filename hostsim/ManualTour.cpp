#include "hostsim/ManualTour.h"

#include "hostsim/HostControl.h"
#include "hostsim/HostScreenshot.h"
#include "hostsim/WindowSearch.h"
#include "tests/common/UserInput.h"
#include "ui/main/MatGridLayout.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr UINT PollInterval = 50;
constexpr DWORD StepTimeout = 30000;
// A window has settled when its thread has had nothing to paint or to handle
// for this long.
constexpr DWORD SettleTime = 400;
// A run of the Audition window makes a material active at every step; this
// long without one, it is over.
constexpr DWORD RunOverTime = 2500;

// Where the librarian's controls are, in its client area: the tab row and
// the toolbar above the grids, and the toolbar's images from the left.
constexpr int TabRowHeight = 20, ToolbarHeight = 17;
constexpr int ImportImageX = 159, AuditionImageX = 185;
// In the Audition window: "Randomize Textures", the lower row's second toggle.
constexpr int TexturesToggleX = 50, TexturesToggleY = 72;
// In a check list: the check box at the left of an item.
constexpr int CheckBoxX = 7;
// The sample libraries of the page, in its order, and the materials used.
enum { Glass, Metals, Plastics, Stones, Woods };
constexpr int RubyGlass = 4, RustyIron = 12, GoldLeaf = 16;

POINT ParkingPlace()
{
    return POINT{GetSystemMetrics(SM_CXSCREEN) - 4, GetSystemMetrics(SM_CYSCREEN) - 4};
}

// The grids of the librarian's page in view, from top to bottom: the windows
// beside the one at the top left of the area below the toolbar (a grid out
// of view keeps a window of no height).
std::vector<HWND> PageGrids(HWND librarian)
{
    std::vector<HWND> grids;
    HWND first = WindowFromPoint(ScreenPoint(librarian, 8, TabRowHeight + ToolbarHeight + 8));
    if (!first || !IsChild(librarian, first))
        return grids;
    for (HWND w = GetWindow(GetParent(first), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        RECT r;
        if (IsWindowVisible(w) && GetWindowRect(w, &r) && r.bottom > r.top)
            grids.push_back(w);
    }
    std::sort(grids.begin(), grids.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.top < rb.top;
    });
    return grids;
}

class TTour {
public:
    TTour(THostWindow& host, std::string folder) : FHost(host), FFolder(std::move(folder)) { Plan(); }

    void Start() { Schedule(1); }

private:
    struct TStep {
        std::string What;
        std::function<void()> Act;
        std::function<bool()> Ready;  // what the action brings about is there
    };

    void Plan();
    void PlanLibrarian();
    void PlanMenus();
    void PlanMissingImage();
    void PlanAudition();
    void PlanImport();
    void PlanAboutBox();
    void Step(std::string what, std::function<void()> act, std::function<bool()> ready)
    {
        FSteps.push_back({std::move(what), std::move(act), std::move(ready)});
    }
    // With a margin, the picture shows the last window and this much of the others around it.
    void Photograph(const std::string& file, std::function<std::vector<HWND>()> windows, int margin = 0);
    void RightClickMaterial(int library, int index, const std::string& name);
    void ChooseFromMenu(const std::string& item, std::function<bool()> ready);
    void CloseMenu();
    void WaitForRun(const std::string& what, std::function<void()> start);
    bool MaterialPoint(int library, int index, POINT& at);
    void ClickChild(HWND parent, const std::string& text);
    void ClickExtensionButton(bool right);
    void Fail(const std::string& why);

    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD);
    void Schedule(UINT milliseconds) { SetTimer(nullptr, 0, milliseconds, Tick); }
    void Advance();
    bool Settled();
    void Finish();

    THostWindow& FHost;
    std::string FFolder;
    std::vector<TStep> FSteps;
    size_t FCurrent = 0;
    bool FActed = false, FFailed = false;
    DWORD FDeadline = 0, FBusySince = 0;
    HWND FLibrarian = nullptr, FAudition = nullptr, FImport = nullptr, FBox = nullptr, FFolderDialog = nullptr;
    int FActivations = 0;
    DWORD FLastActivation = 0;
};

std::unique_ptr<TTour> Tour;

void CALLBACK TTour::Tick(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (Tour)
        Tour->Advance();
}

// One poll: the step's action once, then its result, then the screen's
// settling; then on to the next step.
void TTour::Advance()
{
    if (FCurrent >= FSteps.size() || FFailed) {
        Finish();
        return;
    }
    TStep& step = FSteps[FCurrent];
    if (!FActed) {
        FActed = true;
        FDeadline = GetTickCount() + StepTimeout;
        if (step.Act)
            step.Act();
        Schedule(PollInterval);
        return;
    }
    const bool ready = !step.Ready || step.Ready();
    if (FFailed) {
        Finish();
        return;
    }
    if (!ready || !Settled()) {
        if (static_cast<LONG>(GetTickCount() - FDeadline) > 0)
            Fail("timed out: " + step.What);
        Schedule(PollInterval);
        return;
    }
    ++FCurrent;
    FActed = false;
    Schedule(1);
}

bool TTour::Settled()
{
    const DWORD now = GetTickCount();
    if (HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE)) != 0 || FBusySince == 0)
        FBusySince = now;
    if (now - FBusySince < SettleTime)
        return false;
    FBusySince = 0;
    return true;
}

// The screen as the failing step left it goes beside the pictures.
void TTour::Fail(const std::string& why)
{
    if (FFailed)
        return;
    FFailed = true;
    const std::string screen = FFolder + "\\failed-step.png";
    const RECT all{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    std::fprintf(stderr, "manual pictures: %s (the screen: %s)\n", why.c_str(),
                 SaveScreenArea(all, screen) ? screen.c_str() : "not saved");
}

void TTour::Finish()
{
    if (FFailed) {
        FHost.ExitCode = 1;
        // Whatever box or menu the failure left open goes first.
        SendKeyPress(VK_ESCAPE);
    }
    PostMessageA(FHost.MainView(), WM_CLOSE, 0, 0);
    FSteps.clear();
    FCurrent = 0;
}

// The pointer leaves the windows first, so that no hint and no highlight
// shows in the picture.
void TTour::Photograph(const std::string& file, std::function<std::vector<HWND>()> windows, int margin)
{
    Step("the pointer leaves the windows", [] { SendMouseMove(ParkingPlace()); }, nullptr);
    Step("photograph " + file, [this, file, windows, margin] {
        std::vector<HWND> shown = windows();
        if (shown.empty() || std::find(shown.begin(), shown.end(), nullptr) != shown.end()) {
            Fail("nothing to photograph for " + file);
            return;
        }
        MoveOntoScreen(shown);
        RECT area = WindowsArea(shown);
        if (margin > 0) {
            RECT focus;
            GetWindowRect(shown.back(), &focus);
            InflateRect(&focus, margin, margin);
            IntersectRect(&area, &area, &focus);
        }
        if (!SaveScreenArea(area, FFolder + "\\" + file))
            Fail("cannot write " + file);
    }, nullptr);
}

bool TTour::MaterialPoint(int library, int index, POINT& at)
{
    std::vector<HWND> grids = PageGrids(FLibrarian);
    if (library >= static_cast<int>(grids.size()))
        return false;
    HWND grid = grids[library];
    // The columns fill the width of the scroll area that holds the grids' panel.
    RECT area;
    GetClientRect(GetParent(GetParent(grid)), &area);
    const int cell = StoredThumbSize + ThumbCellMargin;
    const int columns = std::max(1, static_cast<int>(area.right) / cell);
    at = ScreenPoint(grid, index % columns * cell + cell / 2, TitleRowHeight + index / columns * cell + cell / 2);
    return WindowFromPoint(at) == grid;
}

// Opens the material menu on a material and checks that it names it.
void TTour::RightClickMaterial(int library, int index, const std::string& name)
{
    Step("the material menu of \"" + name + "\" opens", [this, library, index, name] {
        POINT at;
        if (!MaterialPoint(library, index, at))
            return Fail("\"" + name + "\" is not in view");
        SendClick(at, true);
    }, [this, name] {
        HWND menu = OpenMenu();
        if (!menu)
            return false;
        std::vector<std::string> items = MenuItems(menu);
        if (items.empty() || items[0] != "Select Material \"" + name + "\"")
            Fail("the material menu names \"" + (items.empty() ? "" : items[0]) + "\", not \"" + name + "\"");
        return true;
    });
}

void TTour::ChooseFromMenu(const std::string& item, std::function<bool()> ready)
{
    Step("choose \"" + item + "\"", [this, item] {
        POINT at;
        HWND menu = OpenMenu();
        if (!menu || !MenuItemPoint(menu, item, at))
            return Fail("the menu has no item \"" + item + "\"");
        SendClick(at);
    }, std::move(ready));
}

void TTour::CloseMenu()
{
    Step("the menu closes", [] { SendKeyPress(VK_ESCAPE); }, [] { return OpenMenu() == nullptr; });
}

// Starts a run of the Audition window and waits until it is over.
void TTour::WaitForRun(const std::string& what, std::function<void()> start)
{
    Step(what, [this, start] {
        FActivations = hsim_CallCount("tsxMaterialSetActive");
        FLastActivation = GetTickCount();
        start();
    }, [this] {
        const int activations = hsim_CallCount("tsxMaterialSetActive");
        if (activations != FActivations) {
            FActivations = activations;
            FLastActivation = GetTickCount();
            return false;
        }
        return GetTickCount() - FLastActivation > RunOverTime && FActivations > 0;
    });
}

void TTour::ClickChild(HWND parent, const std::string& text)
{
    if (HWND child = VisibleChildStartingWith(parent, text))
        SendClick(Center(child));
    else
        Fail("no \"" + text + "\" in \"" + TextOf(parent) + "\"");
}

void TTour::ClickExtensionButton(bool right)
{
    if (HWND button = FindChild(FHost.MainView(), [](HWND w) { return TextOf(w) == "Quillmere"; }))
        SendClick(Center(button), right);
    else
        Fail("the host has no button of the extension");
}

void TTour::Plan()
{
    PlanLibrarian();
    PlanMenus();
    PlanMissingImage();
    PlanAudition();
    PlanImport();
    PlanAboutBox();
}

void TTour::PlanLibrarian()
{
    auto librarian = [this] { return std::vector<HWND>{FLibrarian}; };
    Step("the host shows its preview", nullptr, [this] { return IsWindowVisible(FHost.MainView()) != FALSE; });
    Step("the extension's button opens the librarian", [this] { ClickExtensionButton(false); },
         [this] { return (FLibrarian = VisibleWindowNamed("Quillmere 2.0")) != nullptr; });
    Step("a click on \"Ruby glass\" applies it", [this] {
        FActivations = hsim_CallCount("tsxMaterialSetActive");
        POINT at;
        if (!MaterialPoint(Glass, RubyGlass, at))
            return Fail("the glass library is not in view");
        SendClick(at);
    }, [this] { return hsim_CallCount("tsxMaterialSetActive") > FActivations; });
    Photograph("main.png", librarian);
    Step("\"+\" shows the names", [] { SendKeyPress(VK_ADD); }, nullptr);
    Photograph("names.png", librarian);
    Step("\"-\" hides them again", [] { SendKeyPress(VK_SUBTRACT); }, nullptr);
}

void TTour::PlanMenus()
{
    auto withMenu = [this] { return std::vector<HWND>{FLibrarian, OpenMenu()}; };
    auto imageView = [] { return VisibleWindowStartingWith("Image View: "); };
    RightClickMaterial(Metals, RustyIron, "Rusty iron");
    Photograph("material-menu.png", withMenu);
    ChooseFromMenu("View Tex:", [imageView] { return imageView() != nullptr; });
    Photograph("image-view.png", [imageView] { return std::vector<HWND>{imageView()}; });
    Step("a click closes the image", [imageView] { SendClick(Center(imageView())); },
         [imageView] { return imageView() == nullptr; });

    RightClickMaterial(Metals, RustyIron, "Rusty iron");
    ChooseFromMenu("Rename Material", [] { return VisibleWindowNamed("Rename") != nullptr; });
    Photograph("rename.png", [] { return std::vector<HWND>{VisibleWindowNamed("Rename")}; });
    Step("Escape cancels the renaming", [] { SendKeyPress(VK_ESCAPE); },
         [] { return VisibleWindowNamed("Rename") == nullptr; });

    Step("the view menu opens", [this] { SendClickIn(FLibrarian, 40, TabRowHeight / 2, true); }, [] {
        std::vector<std::string> items = OpenMenu() ? MenuItems(OpenMenu()) : std::vector<std::string>();
        return !items.empty() && items[0] == "Libraries";
    });
    Photograph("view-menu.png", withMenu, 100);
    CloseMenu();

    Step("the libraries list's menu opens", [this] {
        int index = -1;
        if (HWND list = ListWithItem(FLibrarian, "Metals", index))
            SendClick(ListItemPoint(list, index), true);
        else
            Fail("the libraries list does not show \"Metals\"");
    }, [] {
        std::vector<std::string> items = OpenMenu() ? MenuItems(OpenMenu()) : std::vector<std::string>();
        return items.size() == 3 && items[1] == "Rename \"Metals\"...";
    });
    Photograph("library-menu.png", withMenu, 150);
    CloseMenu();
}

void TTour::PlanMissingImage()
{
    Step("\"Gold leaf\" asks for its missing image", [this] {
        POINT at;
        if (!MaterialPoint(Metals, GoldLeaf, at))
            return Fail("\"Gold leaf\" is not in view");
        SendClick(at);
    }, [this] {
        FBox = VisibleWindowNamed("Quillmere 2.0", FLibrarian);
        return VisibleChildStartingWith(FBox, "&Yes") != nullptr;
    });
    Photograph("missing-image.png", [this] { return std::vector<HWND>{FBox}; });
    Step("\"Yes\" asks where to search", [this] { ClickChild(FBox, "&Yes"); },
         [this] { return (FFolderDialog = VisibleWindowStartingWith("Select start folder for search")) != nullptr; });
    Photograph("search-folder.png", [this] { return std::vector<HWND>{FFolderDialog}; });
    Step("the search finds the image", [this] { ClickChild(FFolderDialog, "Select \""); },
         [this] { return !IsWindowVisible(FFolderDialog) && !VisibleWindowNamed("Quillmere 2.0", FLibrarian); });
}

void TTour::PlanAudition()
{
    auto audition = [this] { return std::vector<HWND>{FAudition}; };
    Step("the toolbar opens the Audition window",
         [this] { SendClickIn(FLibrarian, AuditionImageX, TabRowHeight + ToolbarHeight / 2); },
         [this] { return (FAudition = VisibleWindowNamed("Audition")) != nullptr; });
    WaitForRun("an audition run", [this] { ClickChild(FAudition, "Audition"); });
    Photograph("audition.png", audition);
    Step("the arrow button shows the settings", [this] {
        RECT r;
        GetClientRect(FAudition, &r);
        SendClickIn(FAudition, r.right - 19, 17);
    }, [this] { return VisibleChildStartingWith(FAudition, "Settings") != nullptr; });
    Step("textures are chosen for randomizing", [this] { SendClickIn(FAudition, TexturesToggleX, TexturesToggleY); },
         nullptr);
    WaitForRun("a randomize run", [this] { ClickChild(FAudition, "Randomize"); });
    Photograph("audition-settings.png", audition);
    Step("its close button closes the Audition window", [this] { SendClick(CloseButton(FAudition)); },
         [this] { return !IsWindow(FAudition) || !IsWindowVisible(FAudition); });
}

void TTour::PlanImport()
{
    auto optionsWindow = [] { return VisibleWindowNamed("Import Options"); };
    Step("the toolbar opens the Image Import window",
         [this] { SendClickIn(FLibrarian, ImportImageX, TabRowHeight + ToolbarHeight / 2); },
         [this] { return (FImport = VisibleWindowNamed("Image Import")) != nullptr; });
    // The folder list starts at the current folder; the host folder's images are in "textures".
    Step("a double click on \"textures\" lists its images", [this] {
        int index = -1;
        if (HWND folders = ListWithItem(FImport, "textures", index)) {
            SendClick(ListItemPoint(folders, index));
            SendClick(ListItemPoint(folders, index));
        }
    }, [this] {
        int index = -1;
        return ListWithItem(FImport, "bricks.bmp", index) != nullptr;
    });
    Step("a click on \"bricks.bmp\" previews it", [this] {
        int index = -1;
        HWND list = ListWithItem(FImport, "bricks.bmp", index);
        SendClick(ListItemPoint(list, index));
    }, [this] { return VisibleChildStartingWith(FImport, "bricks.bmp") != nullptr; });
    for (const char* image : {"bricks.bmp", "checker.tga", "stone.tga", "woodgrain.jpg"})
        Step(std::string("\"") + image + "\" is checked", [this, image] {
            int index = -1;
            if (HWND list = ListWithItem(FImport, image, index))
                SendClick(ListItemPoint(list, index, CheckBoxX));
            else
                Fail(std::string("the import window does not list ") + image);
        }, nullptr);
    Photograph("import.png", [this] { return std::vector<HWND>{FImport}; });
    Step("\"Copy Checked to Clipboard\" asks the options", [this] { ClickChild(FImport, "&Copy Checked"); },
         [optionsWindow] { return optionsWindow() != nullptr; });
    Photograph("import-options.png", [optionsWindow] { return std::vector<HWND>{optionsWindow()}; });
    Step("\"Apply\" imports the images", [this, optionsWindow] { ClickChild(optionsWindow(), "&Apply"); },
         [optionsWindow] { return !optionsWindow() && !VisibleWindowNamed("Image Import"); });
}

void TTour::PlanAboutBox()
{
    auto about = [] { return VisibleWindowNamed("About Quillmere..."); };
    Step("a right click on the extension's button shows the about box", [this] { ClickExtensionButton(true); },
         [about] { return about() != nullptr; });
    Photograph("about.png", [about] { return std::vector<HWND>{about()}; });
    Step("its close button closes the about box", [about] { SendClick(CloseButton(about())); },
         [about] { return about() == nullptr; });
}

}  // namespace

void StartManualTour(THostWindow& host, const std::string& folder)
{
    Tour = std::make_unique<TTour>(host, folder);
    Tour->Start();
}
