// The tab control, the track bar and the up-down buttons.
#pragma once
#include "ui/toolkit/Controls.h"

#include <string>
#include <vector>

// A row of captions, one selected.
class TTabControl : public TWinControl {
public:
    explicit TTabControl(TComponent* owner) : TWinControl(owner) {}

    int TabCount() const { return static_cast<int>(FTabs.size()); }
    const std::string& Tab(int index) const { return FTabs.at(index); }
    void AddTab(const std::string& caption);
    void DeleteTab(int index);
    void SetTab(int index, const std::string& caption);
    void ExchangeTabs(int a, int b);
    int TabIndex();
    // Selecting from code raises no OnChange, as with the class library.
    void SetTabIndex(int index);
    // The tab under a client point, or -1.
    int TabAtPos(int x, int y);
    RECT TabRect(int index);
    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void InsertIntoWindow(int index);
    void RepaintScrollArrows();
    std::vector<std::string> FTabs;
    int FTabIndex = -1;
};

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };

// A slider over Min..Max (Min at the left, or at the top when vertical) with
// a tick every Frequency positions. The arrow keys move it by one, Page Up
// and Page Down and clicks beside the thumb by PageSize.
class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* owner) : TWinControl(owner) { TabStop = true; }
    TTrackBarOrientation Orientation = trHorizontal;
    TTickMark TickMarks = tmBottomRight;

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    void SetRange(int min, int max);
    // Clamped to Min..Max.
    int Position();
    void SetPosition(int position);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int frequency);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int pageSize);

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;

private:
    int FMin = 0, FMax = 10, FPosition = 0, FFrequency = 1, FPageSize = 2;
};

class TEdit;

// Up and down arrows that step a number shown in an associated edit (they sit
// at its right end). The arrow keys in the edit step it too; a number typed
// into the edit becomes the position when it lies in Min..Max.
class TUpDown : public TWinControl {
public:
    explicit TUpDown(TComponent* owner) : TWinControl(owner) {}
    // Wrap: stepping past one end goes to the other.
    bool Wrap = false;

    TEdit* Associate() const { return FAssociate; }
    void SetAssociate(TEdit* edit);
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    void SetRange(int min, int max);
    int Position();
    // Clamped to Min..Max; the edit shows the new number.
    void SetPosition(int position);

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;

private:
    void ShowInEdit();
    TEdit* FAssociate = nullptr;
    int FMin = 0, FMax = 100, FPosition = 0;
};
