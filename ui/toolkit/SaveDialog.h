// The save dialog: asks for the name of a file to write, through a
// replaceable hook so that tests can answer it as a user would.
#pragma once
#include "ui/toolkit/Classes.h"

#include <windows.h>

#include <functional>
#include <string>

enum TOpenOption { ofOverwritePrompt = 1, ofHideReadOnly = 2 };

class TSaveDialog;
// Replaces the system's dialog: gets the dialog as it opens (folder
// InitialDir, proposed name FileName, Filter, DefaultExt, Options) and fills
// in what the user typed or picked (a bare name is taken in InitialDir);
// false is Cancel.
using TSaveDialogHook = std::function<bool(const TSaveDialog& dialog, std::string& fileName)>;
// The question asked before the chosen file is taken, "" for none.
using TOverwriteQuestionEvent = std::function<std::string(const std::string& fileName)>;

class TSaveDialog : public TComponent {
public:
    explicit TSaveDialog(TComponent* owner) : TComponent(owner) {}

    std::string Title;       // empty: "Save As"
    std::string DefaultExt;  // without the dot; added to a name without extension
    // Pairs of description and patterns: "Material Library Files (*.mlb)|*.mlb".
    std::string Filter;
    int Options = ofHideReadOnly;  // TOpenOption bits
    // The dialog opens in InitialDir proposing the file-name part of FileName.
    // A successful Execute sets FileName to the full path chosen and
    // InitialDir to its folder, so the next use starts there.
    std::string InitialDir;
    std::string FileName;
    // Replaces the question that ofOverwritePrompt asks, for callers that
    // know more about the file than that it exists.
    TOverwriteQuestionEvent OnOverwriteQuestion;

    // True when a name was chosen (and, with ofOverwritePrompt, an existing
    // file of that name may be replaced); false on Cancel, changing nothing.
    bool Execute();

    static void SetDialogHook(TSaveDialogHook hook);
    // "<file> already exists.\nDo you want to replace it?"
    static std::string OverwriteQuestion(const std::string& fileName);

private:
    std::string CaptionText() const;
    bool AskForName(std::string& fileName) const;
    bool RunSystemDialog(std::string& fileName) const;
    std::string CompleteName(const std::string& typed) const;
};
