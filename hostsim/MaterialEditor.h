// The host's material editor: a panel of the main view that shows every
// property of the host's active material, changes it as the user edits, makes
// a preset the active material, or leaves the host with no active material.
// Every change goes through the host's material model, so the module sees it.
#pragma once
#include "hostsim/EditorFields.h"
#include "hostsim/MaterialPresets.h"

#include <windows.h>

#include <vector>

class TMaterialEditor {
public:
    static const int PanelWidth = 568;
    static const int PanelHeight = 404;

    TMaterialEditor();
    ~TMaterialEditor();
    TMaterialEditor(const TMaterialEditor&) = delete;
    TMaterialEditor& operator=(const TMaterialEditor&) = delete;

    void Create(HWND parent, int x, int y);
    HWND Handle() const { return FHandle; }
    // The active material changed: the fields follow once the change is over.
    void ScheduleRefresh();

    // The controls, for the host's menus and for tests that drive them.
    HWND FieldControl(size_t index) const { return FControls[index]; }
    HWND PresetList() const { return FPresetList; }
    HWND MakeActiveButton() const { return FMakeActive; }
    HWND NoActiveButton() const { return FNoActive; }
    HWND ApplyButton() const { return FApply; }
    HWND StatusLine() const { return FStatus; }
    const std::vector<TMaterialPreset>& Presets() const { return FPresets; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    HWND CreateFieldControl(const TEditorField& field, int id, int x, int y);
    HWND AddControl(const char* className, const char* text, DWORD style, int x, int y, int w, int h, int id,
                    DWORD exStyle = 0);
    void Command(int id, int code);
    void ApplyField(size_t index);
    void ApplyAllEdits();
    std::string ControlValue(size_t index) const;
    void Refresh();
    void ShowField(size_t index, const HsimMaterial& m);
    // The preset the material is, or -1.
    int PresetOf(const HsimMaterial& m) const;

    HWND FHandle = nullptr;
    std::vector<HWND> FControls;  // one per editor field
    HWND FPresetList = nullptr, FMakeActive = nullptr, FNoActive = nullptr, FApply = nullptr, FStatus = nullptr;
    std::vector<TMaterialPreset> FPresets;
    bool FRefreshPending = false;
    bool FRefreshing = false;
};
