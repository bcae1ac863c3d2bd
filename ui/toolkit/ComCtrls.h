// The tab control: a row of captions, one selected.
#pragma once
#include "ui/toolkit/Controls.h"

#include <string>
#include <vector>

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
