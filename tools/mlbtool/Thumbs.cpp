// mlbtool thumbs: every thumbnail of a library as a PNG file.
#include "LibraryRead.h"
#include "Thumbnails.h"
#include "Tool.h"
#include "rtl/FolderTools.h"
#include "rtl/Platform.h"
#include "rtl/Streams.h"

namespace {
int Thumbs(const TTool& tool, const TCommandLine& line)
{
    const std::string& path = line.Operands()[0];
    const std::string& folder = line.Operands()[1];
    if (!Platform::DirectoryExists(folder))
        return tool.Fail(ExitFailed, "no such folder \"" + folder + "\"");
    TLibrary library;
    if (!LoadLibrary(tool, library, path))
        return ExitUnreadable;
    for (int i = 0; i < library.Count(); ++i) {
        std::vector<uint8_t> png = ThumbnailPng(*library.Items(i));
        if (png.empty())
            throw EWriteError("Cannot encode the thumbnail of material " + std::to_string(i));
        TFileStream file(JoinPath(folder, ThumbnailFileName(i, library.Items(i)->FName)), TFileMode::fmCreate);
        file.WriteBuffer(png.data(), png.size());
        file.Close();
    }
    tool.Out << Plural(library.Count(), "thumbnail") << " written to " << folder << "\n";
    return ExitOk;
}
}  // namespace

const TCommand ThumbsCommand = {
    "thumbs", "FILE DIR",
    "    Writes each thumbnail into the existing folder DIR as a PNG named by\n"
    "    index and material name (\"003_Oak.png\").\n",
    "\n"
    "Characters of a name that are not safe in a file name become \"_\".\n"
    "Exit status 0, 1 when DIR does not exist or a file cannot be written, 2 when\n"
    "FILE cannot be opened.\n",
    {}, 2, 2, Thumbs};
