// The main window with library files to manage: the libraries list's items
// right-clicked, and what the list, the page and the folder hold.
#pragma once
#include "tests/ui_main/MenuFixture.h"

#include "rtl/FolderTools.h"
#include "library/LibPage.h"
#include "library/Repository.h"

#include <algorithm>

inline bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::vector<std::string> ListedLibraries(TCheckListBox* list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list->Count(); ++i)
        names.push_back(list->Strings(i) + (list->Checked(i) ? "+" : ""));
    return names;
}

// The file names in a folder with their letter case, as the file system keeps them.
inline std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*.mlb").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(data.cFileName);
    while (FindNextFileA(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

class LibraryFilesTest : public MenuTest {
protected:
    TMainForm* OpenWith(const std::vector<std::pair<std::string, int>>& libraries,
                        const std::vector<std::string>& checked)
    {
        WriteLibraries(libraries);
        TMainForm* form = Open();
        for (const std::string& name : checked)
            ClickLibraryCheck(name);
        PumpMessages(30);
        return form;
    }
    // A right click on the libraries list's item, or below the last one.
    void RightClickListItem(int item)
    {
        TCheckListBox* list = Form()->CheckListBox;
        RECT r = list->ItemRect(item < 0 ? list->Count() - 1 : item);
        int y = item < 0 ? r.bottom + 6 : (r.top + r.bottom) / 2;
        RightClickIn(list, POINT{r.left + 30, y});
    }
    int Item(const std::string& name)
    {
        for (int i = 0; i < Form()->CheckListBox->Count(); ++i)
            if (Form()->CheckListBox->Strings(i) == name)
                return i;
        return -1;
    }
    std::vector<std::string> PageItems()
    {
        std::vector<std::string> items;
        for (int i = 0; i < CurrentPage->Count(); ++i)
            items.push_back(CurrentPage->Strings(i));
        return items;
    }
    std::string Lib(const std::string& name) { return HostPath(name + ".mlb"); }
    // The material names a library file holds, read back with the library
    // reader; {"no file"} when there is none.
    std::vector<std::string> NamesIn(const std::string& path)
    {
        if (!Exists(path))
            return {"no file"};
        std::vector<std::string> names;
        for (const TTfLibMaterial& material : ReadLibrary(path))
            names.push_back(material.FName);
        return names;
    }
    // A change as a user makes one: the first material of the library's grid
    // cleared through the material menu.
    void ClearFirstMaterial(const std::string& libraryName)
    {
        TMatGrid* grid = GridOf(libraryName);
        ASSERT_NE(nullptr, grid);
        SendClick(ScreenPoint(grid->Handle(), CellCentre(grid, 0).x, CellCentre(grid, 0).y));
        PumpMessages(60);
        Pick = "ClearItem";
        RightClickCell(grid, 0);
        Pick.clear();
        ASSERT_TRUE(GridOf(libraryName)->FLibrary->FModified);
    }
    // A click on the title bar's close button.
    void CloseByButton()
    {
        SendClick(CloseButton(Form()->Handle()));
        PumpMessages(100);
    }
};
