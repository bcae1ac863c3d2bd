// mlbtool list: the materials of one library.
#include "LibraryRead.h"
#include "MaterialJson.h"
#include "Tool.h"

namespace {
std::string Describe(const std::string& fileName)
{
    return fileName.empty() ? "-" : JsonString(fileName);
}

std::string Line(int index, const TTfLibMaterial& m)
{
    const TTfMaterialData& d = m.FData;
    return std::to_string(index) + ": " + JsonString(m.FName) + " shading " + (d.Shading ? d.Shading : '?') +
           ", faceting " + (d.Faceting ? d.Faceting : '?') + ", proc " + std::to_string(d.ProcType) +
           ", texture " + Describe(d.Texture.FileName) + ", bump " + Describe(d.Bump.FileName) + ", environ " +
           Describe(d.Environ.FileName);
}

int List(const TTool& tool, const TCommandLine& line)
{
    TLibrary library;
    if (!LoadLibrary(tool, library, line.Operands()[0]))
        return ExitUnreadable;
    bool json = line.Has("json");
    if (json)
        tool.Out << "[";
    for (int i = 0; i < library.Count(); ++i) {
        if (json)
            tool.Out << (i ? "," : "") << "\n  " << MaterialToJson(*library.Items(i));
        else
            tool.Out << Line(i, *library.Items(i)) << "\n";
    }
    if (json)
        tool.Out << (library.Count() ? "\n" : "") << "]\n";
    return ExitOk;
}
}  // namespace

const TCommand ListCommand = {
    "list", "[--json] FILE",
    "    The materials read from the library FILE, in order: index, name, shading,\n"
    "    faceting, procedural type and image files.\n",
    "\n"
    "  --json  An array of one object per material with name, shading, faceting,\n"
    "          autofacetAngle, color, ambience, shininess, roughness, ior,\n"
    "          environ, texture, bump, procType and thumbnailCrc32 (CRC-32 of the\n"
    "          6272 thumbnail bytes). Floats read back to the same 32-bit value;\n"
    "          text bytes above 127 are taken as Latin-1.\n"
    "\n"
    "A damaged file lists the materials before the damage, with a warning.\n"
    "Exit status 0, or 2 when FILE cannot be opened.\n",
    {{"json", nullptr, false}}, 1, 1, List};
