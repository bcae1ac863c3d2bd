// mlbtool missing: the images of libraries that the module cannot find.
#include "ImageFinder.h"
#include "LibraryRead.h"
#include "MaterialJson.h"
#include "Tool.h"

namespace {
struct TMissingImage {
    std::string Library;
    int Index;
    std::string Name;
    const char* Which;
    std::string Stored;
    std::string UnderRoot;
};

std::string TextLine(const TMissingImage& m)
{
    return m.Library + " " + std::to_string(m.Index) + " " + JsonString(m.Name) + " " + m.Which + " " +
           JsonString(m.Stored) + (m.UnderRoot.empty() ? " not found" : " found at " + JsonString(m.UnderRoot));
}

std::string JsonObject(const TMissingImage& m)
{
    return "{\"library\": " + JsonString(m.Library) + ", \"index\": " + std::to_string(m.Index) +
           ", \"name\": " + JsonString(m.Name) + ", \"image\": \"" + m.Which + "\", \"stored\": " +
           JsonString(m.Stored) + ", \"foundAt\": " + (m.UnderRoot.empty() ? "null" : JsonString(m.UnderRoot)) +
           "}";
}

void CollectMissing(TImageFinder& finder, TLibrary& library, const std::string& path,
                    std::vector<TMissingImage>& missing)
{
    for (int i = 0; i < library.Count(); ++i) {
        TTfLibMaterial& material = *library.Items(i);
        for (const TImageSlot& slot : ImageSlots(material.FData)) {
            if (slot.FileName->empty())
                continue;
            const TImageFinder::TLookup& lookup = finder.Find(*slot.FileName);
            if (!lookup.Found)
                missing.push_back({path, i, material.FName, slot.Which, *slot.FileName, lookup.UnderRoot});
        }
    }
}

void Report(const TTool& tool, const std::vector<TMissingImage>& missing, bool json)
{
    if (json) {
        tool.Out << "[";
        for (size_t i = 0; i < missing.size(); ++i)
            tool.Out << (i ? "," : "") << "\n  " << JsonObject(missing[i]);
        tool.Out << (missing.empty() ? "" : "\n") << "]\n";
        return;
    }
    size_t underRoots = 0;
    for (const TMissingImage& m : missing) {
        tool.Out << TextLine(m) << "\n";
        underRoots += !m.UnderRoot.empty();
    }
    if (missing.empty())
        tool.Out << "no image missing\n";
    else
        tool.Out << Plural(static_cast<int>(missing.size()), "image") << " missing, "
                 << underRoots << " of them found under a root\n";
}

int Missing(const TTool& tool, const TCommandLine& line)
{
    TImageFinder finder = TImageFinder::FromCommandLine(line);
    std::vector<TMissingImage> missing;
    bool unreadable = false;
    for (const std::string& path : line.Operands()) {
        TLibrary library;
        if (LoadLibrary(tool, library, path))
            CollectMissing(finder, library, path, missing);
        else
            unreadable = true;
    }
    Report(tool, missing, line.Has("json"));
    if (unreadable)
        return ExitUnreadable;
    return missing.empty() ? ExitOk : ExitFailed;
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
    "Truespac.cfg. An image found nowhere there is missing; for it each root tree\n"
    "is searched in turn as the librarian's missing image search does (a folder's\n"
    "own file first, then each subfolder to its full depth, hidden and system\n"
    "folders skipped, links not followed).\n"
    "\n"
    "  --host DIR  The host program's folder (where Truespac.cfg is).\n"
    "  --root DIR  A folder tree to search for missing images; may be repeated.\n"
    "  --json      An array of objects with library, index, name, image\n"
    "              (\"texture\", \"bump\", \"environment\"), stored and foundAt (the\n"
    "              full path under a root, or null).\n"
    "\n"
    "Output: one line per missing image: library, material index, material name,\n"
    "which image, the name as stored, and \"found at\" PATH or \"not found\"; then\n"
    "a count.\n"
    "Exit status 0 when no image is missing, 1 when one is (found under a root or\n"
    "not), 2 when a FILE cannot be opened or a folder does not exist.\n",
    {{"host", "DIR", false}, {"root", "DIR", true}, {"json", nullptr, false}}, 1, Unlimited, Missing};
