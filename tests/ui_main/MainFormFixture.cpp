/*
 * Runs the librarian's main window in a simulated host and drives it with mouse and keyboard
 * input. SetUp builds the host window, the module and the plug, and hooks message boxes and popup
 * menus so that neither waits for a user; TearDown takes all this down and clears the globals the
 * window leaves behind. Tests write library files first, then open the window through the plug's
 * click, and the helpers turn controls, tabs and list entries into points to click. Most helpers
 * end by pumping messages, so a test sees the result as soon as they return.
 */
#include "tests/ui_main/MainFormFixture.h"

#include "tests/common/UserInput.h"

#include "host/TfMaterial.h"
#include "hostsim/HostControl.h"
#include "library/LibPage.h"
#include "library/Repository.h"
#include "matlib/MaterialLibFile.h"
#include "plugin/Module.h"
#include "plugin/TsxPlug.h"
#include "rtl/FolderTools.h"
#include "ui/main/MaterialClipboard.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Menus.h"

// Messages posted during dispatch are taken by the inner loop; the short sleeps give later ones
// two more passes to arrive in.
void Pump()
{
    MSG msg;
    for (int i = 0; i < 3; ++i) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(1);
    }
}

// Waits until a child of the form has the focus, as the form itself does not count for IsChild. It
// gives up silently after 300 rounds of 10, about three seconds.
void WaitForFocus(TForm* form)
{
    for (int i = 0; i < 300 && !IsChild(form->Handle(), GetFocus()); ++i)
        PumpMessages(10);
}

void Answer(TForm* form, WORD key)
{
    WaitForFocus(form);
    PressKey(key);
    // A key that chose nothing must still leave a result other than mrNone, or the form would stay
    // open.
    if (form->ModalResult == mrNone)
        form->ModalResult = -1;
}

void MainFormTest::SetUp()
{
    Folder = HostFolder.Path();
    hsim_Reset();
    MainView = CreateWindowA("STATIC", "main view", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                             nullptr);
    hsim_SetMainViewHwnd(MainView);
    InitializeModule(GetModuleHandleA(nullptr));
    ExeFolder = Folder + "\\";
    ThumbWidth = ThumbHeight = 56;
    new TTsxPlug(ConstructForm<TMainForm>, &MainForm, "Quillmere", "Wendlecroft", 0, nullptr, &MyAboutForm);
    // Queued answers are used up in order, then the defaults apply: with only IDNO queued, a first
    // yes/no question gets IDNO and a second gets IDYES.
    SetMessageHook([this](const TMessageRequest& request) {
        Questions.push_back(request.Text);
        // Only the buttons, icon and default button are kept, so other flags don't disturb a
        // comparison.
        BoxStyles.push_back(request.Flags & (MB_TYPEMASK | MB_ICONMASK | MB_DEFMASK));
        if (Answers.empty())
            return (request.Flags & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        int answer = Answers.front();
        Answers.pop_front();
        return answer;
    });
    // A menu that a test opens without answering it is closed with nothing chosen.
    TPopupMenu::SetPopupHook([](TPopupMenu&, POINT) -> TMenuItem* { return nullptr; });
}

void MainFormTest::TearDown()
{
    // A test may have finalized the module itself.
    if (Application)
        FinalizeModule();
    // An unloading module leaves the window's globals to the end of the
    // process; the next test starts as a freshly loaded module does.
    ClearMaterialClipboard();
    MaterialClipboardState = 0;
    if (HostMaterial)
        HostMaterial->DestroyHandle();
    HostMaterial.reset();
    Repository.reset();
    Grids.clear();
    Pages.clear();
    CurrentPage = nullptr;
    ActiveGrid = nullptr;
    ActiveIndex = -1;
    ActiveMaterial = nullptr;
    delete TsxPlug;
    TsxPlug = nullptr;
    MainForm = MyAboutForm = nullptr;
    // The hook captures this fixture, so it must not outlive it.
    SetMessageHook(nullptr);
    TPopupMenu::SetPopupHook(nullptr);
    DestroyWindow(MainView);
    // A folder dialog's file list makes the folder it shows the current one,
    // which could not be removed then.
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    SetCurrentDirectoryA(temp);
}

std::string MainFormTest::WriteLibrary(const std::string& name, const std::vector<TFixtureMaterial>& materials)
{
    std::string path = HostPath(name + ".mlb");
    TTfMaterialLibFile file(path);
    file.CreateForWrite();
    for (const TFixtureMaterial& m : materials) {
        TTfLibMaterial material;
        material.FName = m.Name;
        uint16_t pixel = Pack565(m.Red, m.Green, m.Blue);
        for (uint16_t& p : material.FImage)
            p = pixel;
        for (int i = 0; i < 56; ++i)
            material.FImage[i * 56 + i] = 0xFFFF;  // a diagonal, so stretching shows
        material.FData.Color[0] = m.Red / 255.0f;
        material.FData.Color[1] = m.Green / 255.0f;
        material.FData.Color[2] = m.Blue / 255.0f;
        material.FData.Ior = m.Ior;
        file.WriteMaterial(material);
    }
    file.Finish();
    return path;
}

void MainFormTest::WriteLibraries(const std::vector<std::pair<std::string, int>>& libraries)
{
    // The serial runs on across libraries, so neighbouring ones differ too. With Wood of 2 and
    // Stone of 1, "Stone 1" has serial 2: red 86, green 166, blue 106, Ior 1.02. The remainders
    // keep each colour within a byte.
    int serial = 0;
    for (const auto& [name, count] : libraries) {
        std::vector<TFixtureMaterial> materials;
        for (int i = 0; i < count; ++i, ++serial)
            materials.push_back({name + " " + std::to_string(i + 1), static_cast<uint8_t>(40 + serial * 23 % 200),
                                 static_cast<uint8_t>(200 - serial * 17 % 180), static_cast<uint8_t>(serial * 53 % 255),
                                 1.0f + serial / 100.0f});
        WriteLibrary(name, materials);
    }
}

TMainForm* MainFormTest::Open()
{
    TsxPlug->DoLeftClick();
    Pump();
    return Form();
}

TMainForm* MainFormTest::OpenWithLibraries(const std::vector<std::pair<std::string, int>>& libraries)
{
    WriteLibraries(libraries);
    Open();
    for (const auto& library : libraries)
        ClickLibraryCheck(library.first);
    PumpMessages(30);
    return Form();
}

void MainFormTest::ClickAt(HWND window, int x, int y, bool right)
{
    ::ClickIn(window, x, y, right);
    Pump();
}

void MainFormTest::Press(TControl* button)
{
    // Left and Top are relative to the parent, so the click goes to the parent's window.
    ClickAt(button->Parent()->Handle(), button->Left() + button->Width() / 2, button->Top() + button->Height() / 2);
}

void MainFormTest::PressOnScreen(TControl* button, bool twice)
{
    if (twice)
        DoubleClickIn(button->Parent()->Handle(), button->Left() + button->Width() / 2,
                      button->Top() + button->Height() / 2);
    else
        Press(button);
    PumpMessages(30);
}

void MainFormTest::SelectTab(int index)
{
    RECT r = Form()->LibraryTabs->TabRect(index);
    ClickAt(Form()->LibraryTabs->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void MainFormTest::ClickLibraryCheck(const std::string& name)
{
    TCheckListBox* list = Form()->CheckListBox;
    for (int i = 0; i < list->Count(); ++i) {
        if (list->Strings(i) != name)
            continue;
        RECT r = list->ItemRect(i);
        // Four pixels in from the left edge hits the check box rather than the name.
        ClickAt(list->Handle(), r.left + 4, (r.top + r.bottom) / 2);
        return;
    }
    ADD_FAILURE() << "no library " << name;
}

void MainFormTest::TypeChar(HWND window, char ch)
{
    SetForegroundWindow(GetAncestor(window, GA_ROOT));
    SetFocus(window);
    TypeText(std::string(1, ch));
    Pump();
}

// Presses the keys in order and releases them in reverse: Control and C give Control down, C down,
// C up, Control up. One SendInput call keeps other input from slipping in between.
void MainFormTest::PressKeys(const std::vector<WORD>& keys)
{
    std::vector<INPUT> inputs;
    auto key = [&](WORD vk, bool up) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (WORD vk : keys)
        key(vk, false);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        key(*it, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump();
}

void MainFormTest::Close()
{
    // Posted, not sent, so the close runs from the message loop in Pump.
    PostMessageA(Form()->Handle(), WM_CLOSE, 0, 0);
    Pump();
}
