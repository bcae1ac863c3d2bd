// mlbtool: lists, checks, copies and exports the thumbnails of material
// library files, through the same reading and saving code as the module.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "MaterialJson.h"
#include "Thumbnails.h"
#include "library/FolderTools.h"
#include "library/Platform.h"
#include "library/Repository.h"
#include "library/Streams.h"
#include "matlib/MaterialLibFile.h"

namespace {
enum TExit { ExitOk = 0, ExitFailed = 1, ExitUnreadable = 2 };

const char Help[] =
    "usage: mlbtool COMMAND ARGUMENTS\n"
    "\n"
    "  list FILE [--json]  The materials read from the library FILE, in order: index,\n"
    "                      name, shading, faceting, procedural type and image files.\n"
    "                      With --json, an array of one object per material with\n"
    "                      name, shading, faceting, autofacetAngle, color, ambience,\n"
    "                      shininess, roughness, ior, environ, texture, bump,\n"
    "                      procType and thumbnailCrc32 (CRC-32 of the 6272 thumbnail\n"
    "                      bytes). Floats read back to the same 32-bit value; text\n"
    "                      bytes above 127 are taken as Latin-1.\n"
    "  check FILE          How many materials read, the byte offset where reading\n"
    "                      stopped, and whether a proper end chunk closes the file\n"
    "                      there. Exit status 0 whole, 1 damaged, 2 cannot be opened.\n"
    "  copy IN OUT         Loads IN as a library and saves it to OUT the way the\n"
    "                      librarian saves (through a temporary file; an existing OUT\n"
    "                      is replaced only when the whole file is written).\n"
    "  thumbs FILE DIR     Writes each thumbnail into the existing folder DIR as a\n"
    "                      PNG named by index and material name (\"003_Oak.png\").\n"
    "\n"
    "Exit status 0 on success, 1 on failure, 2 when FILE or IN cannot be opened or\n"
    "the command line is wrong. Errors are one line on standard error.\n";

int Fail(TExit status, const std::string& message)
{
    std::fprintf(stderr, "mlbtool: %s\n", message.c_str());
    return status;
}

int Usage(const std::string& message)
{
    return Fail(ExitUnreadable, message + " (mlbtool --help explains the commands)");
}

// Loads a library the way the librarian does: the materials before any damage.
bool Load(TLibrary& library, const std::string& path, int& status)
{
    try {
        library.LoadFromFile(path);
        return true;
    } catch (const std::exception& e) {
        status = Fail(ExitUnreadable, e.what());
        return false;
    }
}

std::string Describe(const std::string& fileName)
{
    return fileName.empty() ? "-" : "\"" + fileName + "\"";
}

int List(const std::string& path, bool json)
{
    TLibrary library;
    int status = ExitOk;
    if (!Load(library, path, status))
        return status;
    if (json)
        std::printf("[");
    for (int i = 0; i < library.Count(); ++i) {
        const TTfLibMaterial& m = *library.Items(i);
        if (json) {
            std::printf("%s\n  %s", i ? "," : "", MaterialToJson(m).c_str());
            continue;
        }
        const TTfMaterialData& d = m.FData;
        std::printf("%d: \"%s\" shading %c, faceting %c, proc %d, texture %s, bump %s, environ %s\n", i,
                    m.FName.c_str(), d.Shading ? d.Shading : '?', d.Faceting ? d.Faceting : '?', d.ProcType,
                    Describe(d.Texture.FileName).c_str(), Describe(d.Bump.FileName).c_str(),
                    Describe(d.Environ.FileName).c_str());
    }
    if (json)
        std::printf("%s]\n", library.Count() ? "\n" : "");
    return ExitOk;
}

bool IsEndChunk(TStream& stream)
{
    if (stream.Remaining() != ChunkHeaderSize)
        return false;
    std::string bytes = stream.ReadBytes(ChunkHeaderSize);
    return bytes == std::string("END ") + std::string(16, '\0');
}

int Check(const std::string& path)
{
    TTfMaterialLibFile file(path);
    try {
        file.OpenForRead();
    } catch (const std::exception& e) {
        return Fail(ExitUnreadable, e.what());
    }
    TStream& stream = file.Stream();
    int count = 0;
    int64_t stop = stream.Position();
    while (file.ReadMaterial()) {
        ++count;
        stop = stream.Position();
    }
    stream.SetPosition(stop);
    bool whole = IsEndChunk(stream);
    std::printf("%d material%s read; reading stopped at byte %lld of %lld; %s\n", count, count == 1 ? "" : "s",
                static_cast<long long>(stop), static_cast<long long>(stream.Size()),
                whole ? "a proper end chunk closes the file there" : "no proper end chunk closes the file there");
    return whole ? ExitOk : ExitFailed;
}

int Copy(const std::string& in, const std::string& out)
{
    TLibrary library;
    int status = ExitOk;
    if (!Load(library, in, status))
        return status;
    try {
        library.SaveToFile(out);
    } catch (const std::exception& e) {
        return Fail(ExitFailed, e.what());
    }
    std::printf("%d material%s copied to %s\n", library.Count(), library.Count() == 1 ? "" : "s", out.c_str());
    return ExitOk;
}

int Thumbs(const std::string& path, const std::string& folder)
{
    if (!Platform::DirectoryExists(folder))
        return Fail(ExitFailed, "no such folder \"" + folder + "\"");
    TLibrary library;
    int status = ExitOk;
    if (!Load(library, path, status))
        return status;
    try {
        for (int i = 0; i < library.Count(); ++i) {
            std::vector<uint8_t> png = ThumbnailPng(*library.Items(i));
            if (png.empty())
                throw EWriteError("Cannot encode the thumbnail of material " + std::to_string(i));
            TFileStream file(JoinPath(folder, ThumbnailFileName(i, library.Items(i)->FName)), TFileMode::fmCreate);
            file.WriteBuffer(png.data(), png.size());
            file.Close();
        }
    } catch (const std::exception& e) {
        return Fail(ExitFailed, e.what());
    }
    std::printf("%d thumbnail%s written to %s\n", library.Count(), library.Count() == 1 ? "" : "s", folder.c_str());
    return ExitOk;
}

int Run(const std::vector<std::string>& args)
{
    if (args.empty())
        return Usage("no command given");
    const std::string& command = args[0];
    size_t operands = args.size() - 1;
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(Help, stdout);
        return ExitOk;
    }
    if (command == "list" && (operands == 1 || (operands == 2 && args[2] == "--json")))
        return List(args[1], operands == 2);
    if (command == "check" && operands == 1)
        return Check(args[1]);
    if (command == "copy" && operands == 2)
        return Copy(args[1], args[2]);
    if (command == "thumbs" && operands == 2)
        return Thumbs(args[1], args[2]);
    if (command == "list" || command == "check" || command == "copy" || command == "thumbs")
        return Usage("wrong arguments for " + command);
    return Usage("unknown command \"" + command + "\"");
}
}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        return Fail(ExitFailed, e.what());
    }
}
