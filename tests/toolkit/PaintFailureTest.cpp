// A failure while a window paints is reported once, and the painting still
// ends: the paint is closed and the memory context of the buffer is freed.
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/Forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// A panel whose painting fails; it notes the context it was given.
class TFailingPanel : public TPanel {
public:
    using TPanel::TPanel;
    bool Buffered = true;
    HDC PaintDC = nullptr;
    HGDIOBJ PaintBitmap = nullptr;
    void Paint(TCanvas& canvas) override
    {
        PaintDC = canvas.Handle();
        PaintBitmap = GetCurrentObject(PaintDC, OBJ_BITMAP);
        throw std::runtime_error("cannot paint");
    }

protected:
    bool NeedsBuffer() const override { return Buffered; }
};

// A shown form filled by a failing panel.
struct TFailingWindow {
    TFailingWindow() : Panel(new TFailingPanel(&Form))
    {
        Form.SetBounds(50, 50, 200, 150);
        Panel->SetParent(&Form);
        Panel->SetAlign(alClient);
        Form.ShowForm();
        UpdateWindow(Form.Handle());
    }
    TForm Form{nullptr};
    TFailingPanel* Panel;
};

TEST(PaintFailure, IsReportedAndTheBufferIsFreedAndThePaintEnded)
{
    std::vector<std::string> messages;
    SetMessageHook([&](const TMessageRequest& r) {
        messages.push_back(r.Text);
        return IDOK;
    });
    TFailingWindow window;
    TFailingPanel* panel = window.Panel;
    messages.clear();

    InvalidateRect(panel->Handle(), nullptr, FALSE);
    UpdateWindow(panel->Handle());
    EXPECT_EQ(std::vector<std::string>{"cannot paint"}, messages);
    ASSERT_NE(nullptr, panel->PaintDC);
    EXPECT_EQ(0u, GetObjectType(panel->PaintDC));
    EXPECT_EQ(0u, GetObjectType(panel->PaintBitmap));
    RECT update;
    EXPECT_FALSE(GetUpdateRect(panel->Handle(), &update, FALSE));

    // Painting straight onto the window: the paint's context is given back.
    panel->Buffered = false;
    InvalidateRect(panel->Handle(), nullptr, FALSE);
    UpdateWindow(panel->Handle());
    EXPECT_EQ(2u, messages.size());
    // A context still held by an unfinished paint is not handed out again;
    // Wine gives the window the one its paint released.
    HDC dc = GetDC(panel->Handle());
    EXPECT_EQ(panel->PaintDC, dc);
    ReleaseDC(panel->Handle(), dc);
    SetMessageHook(nullptr);
}

TEST(PaintFailure, AFailureToReportItStaysInsideTheWindowProcedure)
{
    int asked = 0;
    SetMessageHook([&](const TMessageRequest&) -> int {
        ++asked;
        throw std::runtime_error("the error box failed too");
    });
    TFailingWindow window;
    TFailingPanel* panel = window.Panel;
    EXPECT_NO_THROW({
        InvalidateRect(panel->Handle(), nullptr, FALSE);
        UpdateWindow(panel->Handle());
    });
    EXPECT_GE(asked, 1);
    SetMessageHook(nullptr);
}

}  // namespace
