// mlbtool copy: one library saved again the way the librarian saves.
#include "Combine.h"
#include "Tool.h"

namespace {
int Copy(const TTool& tool, const TCommandLine& line)
{
    return WriteCombined(tool, {line.Operands()[0]}, line.Operands()[1], line.Has("force"), "copied to");
}
}  // namespace

const TCommand CopyCommand = {
    "copy", "[--force] IN OUT",
    "    Loads IN as a library and saves it to OUT the way the librarian saves\n"
    "    (through a temporary file; an existing OUT is replaced only when the\n"
    "    whole file is written).\n",
    "\n"
    "When IN is damaged, its materials before the damage are saved, the command\n"
    "says how many were read and where reading stopped, and the exit status is 1.\n"
    "OUT may be IN itself, but a damaged IN is not written over with what could\n"
    "be read of it unless --force is given.\n"
    "\n"
    "  --force  Write over a damaged IN (what follows the damage is lost).\n"
    "\n"
    "Exit status 0 when IN was whole and OUT is written, 1 when IN is damaged or\n"
    "OUT cannot be written, 2 when IN cannot be opened.\n",
    {{"force", nullptr, false}}, 2, 2, Copy};
