// A host for the main window in the test process: a temporary host folder with
// library files, the plug-in object, answered message boxes and help requests.
#pragma once
#include "plugin/TsxPlug.h"
#include "tests/common/FileBytes.h"
#include "tests/common/TempFolder.h"
#include "ui/main/MainForm.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <string>
#include <vector>

struct TFixtureMaterial {
    std::string Name;
    uint8_t Red, Green, Blue;
    float Ior;
};

class MainFormTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a library file into the host folder.
    std::string WriteLibrary(const std::string& name, const std::vector<TFixtureMaterial>& materials);
    // Library files named by their material count, e.g. {"Wood", 3}.
    void WriteLibraries(const std::vector<std::pair<std::string, int>>& libraries);
    std::string HostPath(const std::string& name) const { return Folder + "\\" + name; }
    // The host's left click on the module's button.
    TMainForm* Open();
    // Opens the window with library files of these names and material counts,
    // each checked onto the first page; no grid clicked yet.
    TMainForm* OpenWithLibraries(const std::vector<std::pair<std::string, int>>& libraries);
    TMainForm* Form() const { return static_cast<TMainForm*>(MainForm); }
    // A click at a client point of a window, through the system's input queue.
    void ClickAt(HWND window, int x, int y, bool right = false);
    // A click in the middle of a button or image (a control without a window of its own too).
    void Press(TControl* button);
    // The same, and a moment for what it starts; twice: a double click.
    void PressOnScreen(TControl* button, bool twice = false);
    // A click on a page's tab.
    void SelectTab(int index);
    // Clicks the check box of the libraries list's item with this text.
    void ClickLibraryCheck(const std::string& name);
    // A character typed while the window has the focus, as after clicking into it.
    void TypeChar(HWND window, char ch);
    // Presses the keys in order and releases them in reverse, through the
    // system's input queue (the focused window of this thread gets them).
    void PressKeys(const std::vector<WORD>& keys);
    void Close();

    TTempFolder HostFolder{"main"};
    std::string Folder;  // the host program's folder, without trailing backslash
    HWND MainView = nullptr;
    std::vector<std::string> Questions;
    std::vector<UINT> BoxStyles;  // each box's buttons, icon and default button, in the order of Questions
    std::deque<int> Answers;  // for questions; mrYes by default once empty
};

void Pump();
// Keys go to the focus: waits until a modal form has it.
void WaitForFocus(TForm* form);
// A key for a modal form; one that the form did not take ends the wait with
// a result no button gives, so that the test fails instead of waiting.
void Answer(TForm* form, WORD key);
