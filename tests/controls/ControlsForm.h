// A form under Wine for the Audition window's controls, with the user's
// pointer and the pixels it shows.
#pragma once
#include "tests/common/UserInput.h"
#include "tests/toolkit/PlaceControl.h"
#include "tests/ui_main/ScreenShot.h"
#include "ui/toolkit/Forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ControlsForm : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetCaption("controls");
        Form->SetBounds(100, 100, 320, 240);
        Form->SetClientSize(300, 200);
        Form->SetColor(clBlack);
        Form->ShowHint = true;
    }
    void TearDown() override
    {
        Screen->SetCursor(crDefault);
        SendMouse(ScreenPoint(Form->Handle(), 295, 195), 0);
        Form.reset();
        PumpMessages(30);
    }

    template <typename T>
    T* Place(int x, int y, int w, int h, TWinControl* parent = nullptr)
    {
        return PlaceControl<T>(Form.get(), parent ? parent : Form.get(), x, y, w, h);
    }
    void Show()
    {
        Form->ShowForm();
        PumpMessages(100);
    }
    // The user's pointer moved to a point of a window, a button going down or up with it.
    void Pointer(HWND window, int x, int y, DWORD buttons = 0)
    {
        SendMouse(ScreenPoint(window, x, y), buttons);
        PumpMessages(30);
    }
    // What a window shows at one of its client points, as it stands now.
    static TColor Pixel(HWND window, int x, int y)
    {
        TWindowCanvas screen(window);
        return GetPixel(screen.Handle(), x, y);
    }

    // The form as the display shows it, saved under build/screens/; the wait
    // lets Wine bring what was painted to the display first.
    void Picture(const std::string& name)
    {
        PumpMessages(100);
        SaveScreenShot(Form->Handle(), name);
    }

    std::unique_ptr<TForm> Form;
};
