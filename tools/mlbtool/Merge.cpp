// mlbtool merge: the materials of several libraries in one.
#include "Combine.h"
#include "Tool.h"

namespace {
int Merge(const TTool& tool, const TCommandLine& line)
{
    const std::vector<std::string>& operands = line.Operands();
    std::vector<std::string> inputs(operands.begin() + 1, operands.end());
    return WriteCombined(tool, inputs, operands[0], line.Has("force"), "merged into");
}
}  // namespace

const TCommand MergeCommand = {
    "merge", "[--force] OUT FILE...",
    "    One library OUT of all materials of the FILEs, file after file, each in\n"
    "    its own order, saved the way the librarian saves (an existing OUT is\n"
    "    replaced only when the whole file is written).\n",
    "\n"
    "OUT may be one of the FILEs. A damaged FILE gives its materials before the\n"
    "damage, a warning that says where reading stopped, and exit status 1; when\n"
    "that FILE is OUT itself nothing is written unless --force is given.\n"
    "\n"
    "  --force  Write over a damaged FILE that is OUT (what follows the damage\n"
    "           is lost).\n"
    "\n"
    "Exit status 0 when every FILE was whole and OUT is written, 1 when a FILE is\n"
    "damaged or OUT cannot be written, 2 when a FILE cannot be opened (then\n"
    "nothing is written).\n",
    {{"force", nullptr, false}}, 2, Unlimited, Merge};
