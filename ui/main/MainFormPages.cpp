// Page management: new, rename, move and delete pages. Pages, tabs and the
// drop-down list stand in the same order.
#include "library/LibPage.h"
#include "ui/main/MainForm.h"

#include <utility>

void TMainForm::NewPageItemClick(TObject*)
{
    auto page = std::make_unique<TLibPage>();
    page->FName = "Page " + std::to_string(Pages.size() + 1);
    CurrentPage = page.get();
    AddPage(std::move(page));
    int last = static_cast<int>(Pages.size()) - 1;
    LibraryTabs->SetTabIndex(last);
    LibraryCombo->SetItemIndex(last);
    LibraryTabsChange();
}

void TMainForm::PageNameEditChange(TObject*)
{
    int i = LibraryTabs->TabIndex();
    if (i < 0 || i >= static_cast<int>(Pages.size()))
        return;
    std::string text = PageNameEdit->Text();
    Pages[i]->FName = text;
    LibraryTabs->SetTab(i, text);
    LibraryCombo->SetString(i, text);
    LibraryCombo->SetItemIndex(i);
}

void TMainForm::PromotePageButtonClick(TObject*)
{
    int i = LibraryTabs->TabIndex();
    if (i <= 0 || i >= static_cast<int>(Pages.size()))
        return;
    LibraryTabs->ExchangeTabs(i, i - 1);
    std::swap(Pages[i], Pages[i - 1]);
    LibraryCombo->Exchange(i, i - 1);
    LibraryTabs->SetTabIndex(i - 1);
    LibraryCombo->SetItemIndex(i - 1);
}

void TMainForm::DemotePageButtonClick(TObject*)
{
    int i = LibraryTabs->TabIndex();
    if (i < 0 || i >= static_cast<int>(Pages.size()) - 1)
        return;
    LibraryTabs->ExchangeTabs(i, i + 1);
    std::swap(Pages[i], Pages[i + 1]);
    LibraryCombo->Exchange(i, i + 1);
    LibraryTabs->SetTabIndex(i + 1);
    LibraryCombo->SetItemIndex(i + 1);
}

void TMainForm::DeletePageButtonClick(TObject*)
{
    if (LibraryTabs->TabCount() == 1) {
        ShowMessage("Cannot delete last page.");
        return;
    }
    int i = LibraryTabs->TabIndex();
    if (i < 0 || i >= static_cast<int>(Pages.size()))
        return;
    if (AskYesNo("Delete library page \"" + Pages[i]->FName.Str() + "\"?") != mrYes)
        return;
    LibraryTabs->SetTabIndex(i - 1);
    CurrentPage = nullptr;
    Pages.erase(Pages.begin() + i);
    LibraryCombo->Delete(i);
    LibraryTabs->DeleteTab(i);
    LibraryTabsChange();
}
