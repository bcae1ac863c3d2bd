// Finding the extension's windows as the host's thread has them, and reading
// what menus and list boxes show, for the host's tour of the windows and for
// the tests that drive the host with the real module.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

std::string TextOf(HWND hwnd);
POINT Center(HWND hwnd);  // of the window's screen rectangle

// The first top-level window of this thread, or descendant of `parent`,
// that `wanted` accepts; nullptr when none does.
HWND FindTopLevel(const std::function<bool(HWND)>& wanted);
HWND FindChild(HWND parent, const std::function<bool(HWND)>& wanted);
// The same among the visible windows, by exact caption or caption start.
HWND VisibleWindowNamed(const std::string& caption, HWND other = nullptr);
HWND VisibleWindowStartingWith(const std::string& start);
HWND VisibleChildStartingWith(HWND parent, const std::string& start);

// The popup menu on the screen, and the texts of its items.
HWND OpenMenu();
std::vector<std::string> MenuItems(HWND menuWindow);
// The middle of the menu's first item that starts with `start`.
bool MenuItemPoint(HWND menuWindow, const std::string& start, POINT& at);

// A visible list box of the window that shows the item (its text read
// without the indent of folder lists), with the item's index.
HWND ListWithItem(HWND parent, const std::string& item, int& index);
// A screen point of a list item: `x` from its left, or its middle.
POINT ListItemPoint(HWND list, int index, int x = -1);
