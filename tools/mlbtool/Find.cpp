// mlbtool find: materials by the words of their names, across libraries and
// the libraries of folders, by the librarian's own rule.
#include <algorithm>

#include "LibraryRead.h"
#include "MaterialJson.h"
#include "Tool.h"
#include "library/MaterialSearch.h"
#include "rtl/FolderTools.h"
#include "rtl/Platform.h"

namespace {
bool NamesPlace(const std::string& operand)
{
    const std::string lower = Platform::LowerCase(operand);
    bool mlb = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".mlb") == 0;
    return mlb || Platform::FileExists(operand) || Platform::DirectoryExists(operand);
}

// A name in a folder, written in the platform's own form.
std::string InFolder(const std::string& folder, const std::string& name)
{
#ifdef _WIN32
    return JoinPath(folder, name);
#else
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
#endif
}

// The library files of a folder, as the librarian lists them.
std::vector<std::string> FolderLibraries(const std::string& folder)
{
    std::vector<std::string> names;
    ListFiles(names, folder, "*.MLB", false);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return Platform::CompareText(a, b) < 0; });
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(InFolder(folder, name));
    return paths;
}

class TFindReport {
public:
    TFindReport(const TTool& tool, bool json) : FOut(tool.Out), FJson(json)
    {
        if (FJson)
            FOut << "[";
    }
    void Add(const std::string& library, int index, const std::string& name)
    {
        std::string& out = FLine;
        out.clear();
        if (FJson) {
            out += FCount ? ",\n  {" : "\n  {";
            AppendMaterialPlaceJson(out, library, index, name);
            out += '}';
        } else {
            AppendMaterialPlace(out, library, index, name);
            out += '\n';
        }
        FOut.write(out.data(), static_cast<std::streamsize>(out.size()));
        ++FCount;
    }
    void Finish()
    {
        if (FJson)
            FOut << (FCount ? "\n" : "") << "]\n";
    }
    int Count() const { return FCount; }

private:
    std::ostream& FOut;
    bool FJson;
    int FCount = 0;
    std::string FLine;
};

int Find(const TTool& tool, const TCommandLine& line)
{
    // The first operand is always a word; the places are the operands at
    // the end that name a library file or a folder.
    const std::vector<std::string>& operands = line.Operands();
    size_t firstPlace = operands.size();
    while (firstPlace > 1 && NamesPlace(operands[firstPlace - 1]))
        --firstPlace;
    if (firstPlace == operands.size())
        throw EUsage("no library file or folder given");
    std::string text;
    for (size_t i = 0; i < firstPlace; ++i)
        text += operands[i] + " ";
    TSearchWords words(text);
    if (words.Empty())
        throw EUsage("no word given");

    TFindReport report(tool, line.Has("json"));
    bool unreadable = false;
    auto search = [&](const std::string& path) {
        unreadable |= !ScanLibrary(tool, path, TThumbnailRead::Skip, [&](int index, std::unique_ptr<TTfLibMaterial> m) {
            if (words.Matches(m->FName))
                report.Add(path, index, m->FName);
        });
    };
    for (size_t i = firstPlace; i < operands.size(); ++i) {
        if (!Platform::DirectoryExists(operands[i])) {
            search(operands[i]);
            continue;
        }
        for (const std::string& path : FolderLibraries(operands[i]))
            search(path);
    }
    report.Finish();
    if (unreadable)
        return ExitUnreadable;
    return report.Count() ? ExitOk : ExitFailed;
}
}  // namespace

const TCommand FindCommand = {
    "find", "[--json] WORDS... FILE-OR-FOLDER...",
    "    The materials whose names hold every one of the WORDS, in any order and\n"
    "    without regard to letter case, in the library FILEs and in every library\n"
    "    file of each FOLDER: one line each with library, index and name.\n",
    "\n"
    "The first argument is always a word; the arguments at the end that end in\n"
    ".mlb or name an existing file or folder are where to look, the others are\n"
    "words. A word may hold blanks (\"ruby glass\" is two words). A folder's\n"
    "libraries are searched in the order of their names.\n"
    "\n"
    "  --json  An array of one object per material with library, index and name.\n"
    "\n"
    "A damaged file is searched up to the damage, with a warning.\n"
    "Exit status 0 when a material was found, 1 when none was, 2 when a FILE\n"
    "cannot be opened or the command line is wrong.\n",
    {{"json", nullptr, false}}, 2, Unlimited, Find};
