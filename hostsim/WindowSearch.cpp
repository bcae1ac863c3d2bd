#include "hostsim/WindowSearch.h"

#include <algorithm>

namespace {

struct TWindowSearch {
    const std::function<bool(HWND)>& Wanted;
    HWND Found = nullptr;
};

BOOL CALLBACK SearchWindow(HWND hwnd, LPARAM data)
{
    auto* search = reinterpret_cast<TWindowSearch*>(data);
    if (!search->Wanted(hwnd))
        return TRUE;
    search->Found = hwnd;
    return FALSE;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

bool HasClass(HWND hwnd, const char* className)
{
    char name[32] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return lstrcmpiA(name, className) == 0;
}

HMENU MenuOf(HWND menuWindow)
{
    return reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
}

int ListItemIndex(HWND list, const std::string& item)
{
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::string text(static_cast<size_t>(std::max<LRESULT>(0, SendMessageA(list, LB_GETTEXTLEN, i, 0))), '\0');
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        if (text.substr(std::min(text.size(), text.find_first_not_of(' '))) == item)
            return i;
    }
    return -1;
}

}  // namespace

std::string TextOf(HWND hwnd)
{
    char text[512] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

POINT Center(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

HWND FindTopLevel(const std::function<bool(HWND)>& wanted)
{
    TWindowSearch search{wanted};
    EnumThreadWindows(GetCurrentThreadId(), SearchWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

HWND FindChild(HWND parent, const std::function<bool(HWND)>& wanted)
{
    TWindowSearch search{wanted};
    EnumChildWindows(parent, SearchWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

HWND VisibleWindowNamed(const std::string& caption, HWND other)
{
    return FindTopLevel([&](HWND w) { return w != other && IsWindowVisible(w) && TextOf(w) == caption; });
}

HWND VisibleWindowStartingWith(const std::string& start)
{
    return FindTopLevel([&](HWND w) { return IsWindowVisible(w) && StartsWith(TextOf(w), start); });
}

HWND VisibleChildStartingWith(HWND parent, const std::string& start)
{
    if (!parent)
        return nullptr;
    return FindChild(parent, [&](HWND w) { return IsWindowVisible(w) && StartsWith(TextOf(w), start); });
}

HWND OpenMenu()
{
    return FindTopLevel([](HWND w) { return IsWindowVisible(w) && HasClass(w, "#32768"); });
}

std::vector<std::string> MenuItems(HWND menuWindow)
{
    HMENU menu = MenuOf(menuWindow);
    std::vector<std::string> items;
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        char text[512] = {};
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        items.push_back(text);
    }
    return items;
}

bool MenuItemPoint(HWND menuWindow, const std::string& start, POINT& at)
{
    std::vector<std::string> items = MenuItems(menuWindow);
    for (size_t i = 0; i < items.size(); ++i) {
        RECT r;
        if (StartsWith(items[i], start) && GetMenuItemRect(nullptr, MenuOf(menuWindow), static_cast<UINT>(i), &r)) {
            at = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            return true;
        }
    }
    return false;
}

HWND ListWithItem(HWND parent, const std::string& item, int& index)
{
    return FindChild(parent, [&](HWND w) {
        return IsWindowVisible(w) && HasClass(w, "ListBox") && (index = ListItemIndex(w, item)) >= 0;
    });
}

POINT ListItemPoint(HWND list, int index, int x)
{
    RECT r = {};
    SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    POINT at{x < 0 ? (r.left + r.right) / 2 : r.left + x, (r.top + r.bottom) / 2};
    ClientToScreen(list, &at);
    return at;
}
