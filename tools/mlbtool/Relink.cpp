// mlbtool relink: missing images found under a root get their full path.
#include <algorithm>

#include "ImageFinder.h"
#include "LibraryRead.h"
#include "MaterialJson.h"
#include "Tool.h"
#include "rtl/Platform.h"
#include "matlib/ChunkFile.h"

namespace {
struct TRelinkCount {
    int Relinked = 0;
    int StillMissing = 0;
};

TRelinkCount RelinkMaterials(const TTool& tool, TImageFinder& finder, TLibrary& library, const std::string& path)
{
    TRelinkCount count;
    for (int i = 0; i < library.Count(); ++i) {
        TTfLibMaterial& material = *library.Items(i);
        for (const TImageSlot& slot : ImageSlots(material.FData)) {
            if (slot.FileName->empty())
                continue;
            const TImageFinder::TLookup& lookup = finder.Find(*slot.FileName);
            if (lookup.Found)
                continue;
            // A name longer than the file can store would come back cut off.
            if (lookup.UnderRoot.empty() || lookup.UnderRoot.size() > MaxChunkStringLength) {
                ++count.StillMissing;
                continue;
            }
            std::string line;
            AppendImageLine(line, path, i, material.FName, slot.Which, *slot.FileName);
            const std::string found = Platform::NativePath(lookup.UnderRoot);
            tool.Out << line << " -> " << JsonString(found);
            if (found != lookup.UnderRoot)
                tool.Out << ", stored as " << JsonString(lookup.UnderRoot);
            tool.Out << "\n";
            *slot.FileName = lookup.UnderRoot;
            ++count.Relinked;
        }
    }
    return count;
}

// The exit status for one library.
int RelinkLibrary(const TTool& tool, TImageFinder& finder, const std::string& path, bool dryRun)
{
    TLibrary library;
    TLibraryRead read;
    try {
        read = ReadLibrary(library, path);
    } catch (const std::exception& e) {
        return tool.Fail(ExitUnreadable, e.what());
    }
    if (!read.Whole)
        return tool.Fail(ExitFailed, DamageNote(path, read) + "; not rewritten, so as not to lose the rest");
    TRelinkCount count = RelinkMaterials(tool, finder, library, path);
    std::string stillMissing = count.StillMissing ? ", " + Plural(count.StillMissing, "image") + " still missing" : "";
    if (count.Relinked == 0) {
        tool.Out << path << ": nothing to relink, left as it was" << stillMissing << "\n";
        return ExitOk;
    }
    std::string relinked = Plural(count.Relinked, "image");
    if (dryRun) {
        tool.Out << path << ": " << relinked << " to relink, not written (--dry-run)" << stillMissing << "\n";
        return ExitOk;
    }
    try {
        library.SaveToFile(path);
    } catch (const std::exception& e) {
        return tool.Fail(ExitFailed, path + " not saved, left as it was: " + e.what());
    }
    tool.Out << path << ": " << relinked << " relinked, saved" << stillMissing << "\n";
    return ExitOk;
}

int Relink(const TTool& tool, const TCommandLine& line)
{
    if (!line.Has("root"))
        throw EUsage("at least one --root is needed");
    TImageFinder finder = TImageFinder::FromCommandLine(line);
    int status = ExitOk;
    for (const std::string& path : line.Operands())
        status = std::max(status, RelinkLibrary(tool, finder, path, line.Has("dry-run")));
    return status;
}
}  // namespace

const TCommand RelinkCommand = {
    "relink", "[--host DIR] --root DIR... [--dry-run] FILE...",
    "    Stores the full path of each missing image (as missing finds them) that a\n"
    "    --root tree holds, and saves each library that changed the way the\n"
    "    librarian saves.\n",
    "\n"
    "The path stored is the one by which the librarian finds the file on this\n"
    "machine: on Windows its full path; elsewhere, where the librarian runs under\n"
    "Wine, its full path on Wine's drive Z: (Z:\\home\\me\\maps\\x.bmp for\n"
    "/home/me/maps/x.bmp). Names read from the FILEs are printed as stored.\n"
    "\n"
    "A library in which nothing changed is not written at all. A damaged library\n"
    "is not rewritten (what follows the damage would be lost): it is reported and\n"
    "the others are done.\n"
    "\n"
    "  --host DIR  The host program's folder (where Truespac.cfg is).\n"
    "  --root DIR  A folder tree to search for missing images; may be repeated.\n"
    "  --dry-run   Report what would be relinked; write nothing.\n"
    "\n"
    "Output: one line per relinked image (library, index, name, which image, the\n"
    "name as stored -> the file found, as this system writes paths, and, where\n"
    "that differs, \"stored as\" the new name), then one line per library.\n"
    "Exit status 0, 1 when a library is damaged or cannot be saved, 2 when a FILE\n"
    "cannot be opened or a folder does not exist.\n",
    {{"host", "DIR", false}, {"root", "DIR", true}, {"dry-run", nullptr, false}}, 1, Unlimited, Relink};
