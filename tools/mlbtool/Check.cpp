// mlbtool check: whether a library file is whole.
#include "LibraryRead.h"
#include "Tool.h"
#include "matlib/ChunkFile.h"

namespace {
int Check(const TTool& tool, const TCommandLine& line)
{
    TLibrary library;
    TLibraryRead read;
    try {
        // Thumbnails are skipped, as the verdict needs only how far reading got. An exception here
        // means the file was not readable at all and ends with its own exit status, apart from
        // damage.
        read = ReadLibrary(library, line.Operands()[0], TThumbnailRead::Skip);
    } catch (const std::exception& e) {
        return tool.Fail(ExitUnreadable, e.what());
    }
    tool.Out << read.Describe() << "; ";
    // Tested first, so a file too short for a header gets that explanation and not the one about
    // the end chunk.
    if (read.Size < ChunkFileHeaderSize)
        tool.Out << "the file is shorter than its " << ChunkFileHeaderSize << "-byte header\n";
    else if (read.Whole)
        tool.Out << "a proper end chunk closes the file there\n";
    else
        tool.Out << "no proper end chunk closes the file there\n";
    // The status follows Whole alone, whichever message was printed.
    return read.Whole ? ExitOk : ExitFailed;
}
}  // namespace

const TCommand CheckCommand = {
    "check", "FILE",
    "    How many materials read, the byte offset where reading stopped, and\n"
    "    whether a proper end chunk closes the file there.\n",
    "\n"
    "Exit status 0 when the file is whole, 1 when it is damaged (reading stopped\n"
    "before its end), 2 when it cannot be opened.\n",
    {}, 1, 1, Check};
