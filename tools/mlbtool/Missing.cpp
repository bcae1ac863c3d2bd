// mlbtool missing: the images of libraries that the module cannot find.
#include "ImageFinder.h"
#include "LibraryRead.h"
#include "MaterialJson.h"
#include "Tool.h"
#include "rtl/Platform.h"

#include <unordered_map>

namespace {
// Writes each missing image as it is found: a line, or an element of the
// JSON array.
class TMissingReport {
public:
    TMissingReport(const TTool& tool, bool json) : FOut(tool.Out), FJson(json)
    {
        if (FJson)
            FOut << "[";
    }

    void Add(const std::string& library, int index, const std::string& name, const char* which,
             const std::string& stored, const TImageFinder::TLookup& lookup)
    {
        // One line or element at a time, built in a buffer that is kept.
        std::string& out = FLine;
        out.clear();
        if (FJson) {
            out += FCount ? ",\n  {" : "\n  {";
            AppendMaterialPlaceJson(out, library, index, name);
            out += std::string(", \"image\": \"") + which + "\", \"stored\": ";
            AppendJsonString(out, stored);
        } else {
            AppendImageLine(out, library, index, name, which, stored);
        }
        out += Ending(lookup);
        FOut.write(out.data(), static_cast<std::streamsize>(out.size()));
        ++FCount;
        FUnderRoots += !lookup.UnderRoot.empty();
    }

    void Finish()
    {
        if (FJson)
            FOut << (FCount ? "\n" : "") << "]\n";
        else if (FCount == 0)
            FOut << "no image missing\n";
        else
            FOut << Plural(FCount, "image") << " missing, " << FUnderRoots << " of them found under a root\n";
    }

    bool Empty() const { return FCount == 0; }

private:
    // Where a line or element ends: where the image was found under a root,
    // or that it was not. Many lines share a stored name: made once for each.
    const std::string& Ending(const TImageFinder::TLookup& lookup)
    {
        auto [it, added] = FEndings.try_emplace(&lookup);
        std::string& ending = it->second;
        if (!added)
            return ending;
        const std::string& underRoot = lookup.UnderRoot;
        if (FJson) {
            ending = ", \"foundAt\": ";
            if (underRoot.empty())
                ending += "null";
            else
                AppendJsonString(ending, Platform::NativePath(underRoot));
            ending += '}';
        } else if (underRoot.empty()) {
            ending = " not found\n";
        } else {
            ending = " found at ";
            AppendJsonString(ending, Platform::NativePath(underRoot));
            ending += '\n';
        }
        return ending;
    }

    std::ostream& FOut;
    bool FJson;
    int FCount = 0, FUnderRoots = 0;
    std::string FLine;
    std::unordered_map<const TImageFinder::TLookup*, std::string> FEndings;
};

int Missing(const TTool& tool, const TCommandLine& line)
{
    TImageFinder finder = TImageFinder::FromCommandLine(line);
    TMissingReport report(tool, line.Has("json"));
    bool unreadable = false;
    for (const std::string& path : line.Operands()) {
        // Thumbnails play no part here.
        unreadable |= !ScanLibrary(tool, path, TThumbnailRead::Skip, [&](int index, std::unique_ptr<TTfLibMaterial> m) {
            for (const TImageSlot& slot : ImageSlots(m->FData)) {
                if (slot.FileName->empty())
                    continue;
                const TImageFinder::TLookup& lookup = finder.Find(*slot.FileName);
                if (!lookup.Found)
                    report.Add(path, index, m->FName, slot.Which, *slot.FileName, lookup);
            }
        });
    }
    report.Finish();
    if (unreadable)
        return ExitUnreadable;
    return report.Empty() ? ExitOk : ExitFailed;
}
}  // namespace

const TCommand MissingCommand = {
    "missing", "[--host DIR] [--root DIR]... [--json] FILE...",
    "    Every texture, bump and environment image of the FILEs' materials that\n"
    "    the librarian cannot find at its own places, and where a --root tree\n"
    "    holds a file of that name.\n",
    "\n"
    "An image is looked for as the librarian looks for it: under its name as\n"
    "stored; then, by its file name alone, in the host folder, in its \"textures\",\n"
    "\"bumps\" and \"envirmnt\" subfolders and in the texture folders of its\n"
    "Truespac.cfg (without --host, only the name as stored is tried). An image\n"
    "found nowhere there is missing; for it each root tree is searched in turn\n"
    "as the librarian's missing image search does (a folder's own file first,\n"
    "then each subfolder to its full depth, hidden and system folders skipped,\n"
    "links not followed). Each tree is walked once, however many images miss.\n"
    "\n"
    "  --host DIR  The host program's folder (where Truespac.cfg is).\n"
    "  --root DIR  A folder tree to search for missing images; may be repeated.\n"
    "  --json      An array of objects with library, index, name, image\n"
    "              (\"texture\", \"bump\", \"environment\"), stored and foundAt (the\n"
    "              full path under a root, or null).\n"
    "\n"
    "Names read from the FILEs are printed as stored; a path found under a root is\n"
    "printed as this system writes paths.\n"
    "\n"
    "Output: one line per missing image: library, material index, material name,\n"
    "which image, the name as stored, and \"found at\" PATH or \"not found\"; then\n"
    "a count.\n"
    "Exit status 0 when no image is missing, 1 when one is (found under a root or\n"
    "not), 2 when a FILE cannot be opened or a folder does not exist.\n",
    {{"host", "DIR", false}, {"root", "DIR", true}, {"json", nullptr, false}}, 1, Unlimited, Missing};
