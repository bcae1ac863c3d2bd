// The Audition window in the test process beside the host stand-in's real
// main view, Material Preview Window and renderer: a temporary host folder
// with image folders, the plug-in object, answered message boxes and help
// requests, and the user's mouse through the system's input queue.
#pragma once
#include "hostsim/HostControl.h"
#include "hostsim/HostWindow.h"
#include "tests/audition/HostMaterialCheck.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UserInput.h"
#include "ui/audition/AuditionForm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The raw rows of a 76 x 74 photograph, the padding of each row left out.
using TShotPixels = std::vector<uint8_t>;

class AuditionWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window's Audition command, then time to paint.
    TAuditionForm* Open();
    TAuditionForm* Form() const { return AuditionForm; }
    // The user's click at a client point of a control (or the form), through
    // the system's input queue; a double click as the system reports one.
    void ClickOn(TControl* control, int x, int y);
    void ClickOn(TControl* control) { ClickOn(control, control->Width() / 2, control->Height() / 2); }
    void DoubleClickOn(TControl* control, int x, int y);
    // A drag of a knob by dx pixels to the right.
    void DragKnob(TKnob* knob, int dx);
    // Shows the settings panel with the settings button.
    void ShowSettings();
    // The speed knob turned to its lowest position, 1 (10 ms).
    void FastestSpeed();
    // Clicks "Audition" or "Randomize" and waits until the run has ended.
    void RunToEnd(TBitBtn* button, int timeoutMs = 30000);
    // Waits until the run going has ended.
    void AwaitEnd(int timeoutMs = 30000);
    // Clicks the button and waits until its run waits for the photograph of
    // step `step` - 1 (or has ended).
    void RunToStep(TBitBtn* button, int step);
    // Two quick clicks of a mouse button at a client point of a control, as a
    // user's double click reaches the system.
    void DoubleClickWith(const TMouseButtonInput& button, TControl* control, int x, int y);
    bool Running() const { return Form()->Timer->Enabled() || Form()->RandTimer->Enabled(); }

    // The host's active material made this one; the preview repaints.
    void MakeActive(const HsimMaterial& material);
    // What the preview shows of the host's active material once it has
    // settled, photographed by the test at the block of the preview's layout.
    TShotPixels SettledPreview();
    static TShotPixels Pixels(const TBitmap& bitmap);
    // A 24-bit picture file of one colour in a folder of the host.
    void WriteImage(const std::string& folder, const std::string& name, uint8_t red, uint8_t green, uint8_t blue);
    // The host's active material (all zero when there is none).
    static HsimMaterial ActiveMaterial() { return ActiveHostMaterial(); }
    // The host's active material is the one it had at the start, field by field.
    void ExpectOriginalActive() const;
    // The form as the display shows it, under build/screens/.
    void Picture(const std::string& name);

    std::unique_ptr<THostWindow> Host;
    HsimMaterial Original;  // the host's active material at the start
    TTempFolder HostFolder{"audition"};
    std::string Folder;     // the host program's folder, with a trailing backslash
    std::string StartFolder;  // the process's current folder before the test
    std::vector<std::string> Messages;
};
