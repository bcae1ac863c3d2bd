// What a window's help image asks for, with the files the host's tsx folder
// holds: WinHelp, the shell (the manual's address in a web browser) or a box.
// The hooks answer every request and are removed when the recorder goes.
#pragma once
#include "plugin/HelpTopics.h"
#include "tests/common/FileBytes.h"
#include "ui/toolkit/Dialogs.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class THelpRequests {
public:
    struct TWinHelp {
        std::string File;
        DWORD Context;
        bool operator==(const TWinHelp&) const = default;
    };
    std::vector<TWinHelp> WinHelp;
    std::vector<TShellRequest> Shell;
    std::vector<std::string> Boxes;
    // Whether the shell carries a request out; by default it does.
    std::function<bool(const TShellRequest&)> ShellAnswer = [](const TShellRequest&) { return true; };

    THelpRequests()
    {
        SetHelpHook([this](HWND, const std::string& file, UINT command, DWORD context) {
            EXPECT_EQ(UINT(HELP_CONTEXT), command);
            WinHelp.push_back({file, context});
            return true;
        });
        SetShellHook([this](const TShellRequest& request) {
            Shell.push_back(request);
            return ShellAnswer(request);
        });
        SetMessageHook([this](const TMessageRequest& request) {
            Boxes.push_back(request.Text);
            return IDOK;
        });
    }
    ~THelpRequests()
    {
        SetHelpHook(nullptr);
        SetShellHook(nullptr);
        SetMessageHook(nullptr);
    }
    THelpRequests(const THelpRequests&) = delete;
    THelpRequests& operator=(const THelpRequests&) = delete;

    void Clear()
    {
        WinHelp.clear();
        Shell.clear();
        Boxes.clear();
    }
    // The address the shell was asked to open, handed to a browser as its
    // argument or to the shell itself.
    static std::string Address(const TShellRequest& request)
    {
        const std::string& p = request.Parameters;
        if (p.size() >= 2 && p.front() == '"' && p.back() == '"')
            return p.substr(1, p.size() - 2);
        return p.empty() ? request.File : p;
    }
};

// Presses a window's help image (`press`) with neither help file in the tsx
// folder, with the manual alone, with a browser that fails to start, and with
// a WinHelp file beside the manual, and checks what each press asked for.
inline void ExpectHelpOfTopic(const std::string& tsxFolder, const THelpTopic& topic, const std::function<void()>& press)
{
    const std::string manual = tsxFolder + ManualFileName, helpFile = tsxFolder + HelpFileName;
    const std::string address = ManualAddress(manual, topic.Anchor);
    CreateDirectoryA(tsxFolder.c_str(), nullptr);
    DeleteFileA(manual.c_str());
    DeleteFileA(helpFile.c_str());
    THelpRequests requests;

    press();
    ASSERT_EQ(1u, requests.Boxes.size()) << "neither file";
    EXPECT_NE(std::string::npos, requests.Boxes[0].find(manual)) << requests.Boxes[0];
    EXPECT_TRUE(requests.WinHelp.empty());
    EXPECT_TRUE(requests.Shell.empty());

    WriteFileBytes(manual, "<!DOCTYPE html>");
    requests.Clear();
    press();
    ASSERT_FALSE(requests.Shell.empty()) << "the manual alone";
    EXPECT_EQ(1u, requests.Shell.size());
    const TShellRequest& opened = requests.Shell[0];
    EXPECT_EQ("open", opened.Verb);
    EXPECT_EQ(address, THelpRequests::Address(opened));
    EXPECT_EQ(SW_SHOWNORMAL, opened.ShowCommand);
    EXPECT_TRUE(requests.WinHelp.empty());
    EXPECT_TRUE(requests.Boxes.empty());

    // Without a browser that starts, the shell opens the page itself; when
    // that fails too, a box names the manual.
    requests.ShellAnswer = [](const TShellRequest& r) { return r.Parameters.empty() && r.File.rfind("file:", 0) == 0; };
    requests.Clear();
    press();
    ASSERT_FALSE(requests.Shell.empty());
    EXPECT_EQ(address, requests.Shell.back().File);
    EXPECT_TRUE(requests.Shell.back().Parameters.empty());
    EXPECT_TRUE(requests.Boxes.empty());
    requests.ShellAnswer = [](const TShellRequest&) { return false; };
    requests.Clear();
    press();
    ASSERT_EQ(1u, requests.Boxes.size());
    EXPECT_NE(std::string::npos, requests.Boxes[0].find(manual)) << requests.Boxes[0];

    WriteFileBytes(helpFile, "help");
    requests.ShellAnswer = [](const TShellRequest&) { return true; };
    requests.Clear();
    press();
    EXPECT_EQ((std::vector<THelpRequests::TWinHelp>{{helpFile, topic.Context}}), requests.WinHelp) << "a WinHelp file";
    EXPECT_TRUE(requests.Shell.empty());
    EXPECT_TRUE(requests.Boxes.empty());
}
