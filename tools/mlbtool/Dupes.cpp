// mlbtool dupes: materials stored more than once, across libraries.
#include <unordered_map>

#include "LibraryRead.h"
#include "MaterialJson.h"
#include "Tool.h"
#include "matlib/MaterialLibFile.h"

namespace {
// What the file stores of a material between its name and its thumbnail: the
// record as the writer lays it out, image names and procedural block included.
std::string StoredRecord(const TTfLibMaterial& material)
{
    TTfLibMaterial nameless = material;
    nameless.FName.clear();
    TMemoryStream stream;
    TTfMaterialLibFile file("");
    file.CreateForWrite(stream);
    file.WriteMaterial(nameless);
    // Header, "MLbE" chunk, empty name and two spare bytes before; the "CImg"
    // chunk, the two sizes and the pixels after.
    const size_t before = ChunkFileHeaderSize + ChunkHeaderSize + 2 + 2;
    const size_t after = ChunkHeaderSize + 8 + ThumbSize * ThumbSize * 4;
    const std::vector<uint8_t>& bytes = stream.Bytes();
    return std::string(bytes.begin() + before, bytes.end() - after);
}

struct TMember {
    size_t Library;
    int Index;
    std::string Name;
};

int Dupes(const TTool& tool, const TCommandLine& line)
{
    const std::vector<std::string>& paths = line.Operands();
    bool sameThumbnail = line.Has("same-thumbnail");
    std::vector<std::vector<TMember>> groups;
    std::unordered_map<std::string, size_t> groupOf;
    bool unreadable = false;
    for (size_t l = 0; l < paths.size(); ++l) {
        TThumbnailRead thumbnails = sameThumbnail ? TThumbnailRead::Convert : TThumbnailRead::Skip;
        unreadable |= !ScanLibrary(tool, paths[l], thumbnails, [&](int index, std::unique_ptr<TTfLibMaterial> m) {
            std::string key = StoredRecord(*m);
            if (sameThumbnail)
                key.append(reinterpret_cast<const char*>(m->FImage.data()), ThumbBytes);
            auto [it, added] = groupOf.emplace(std::move(key), groups.size());
            if (added)
                groups.emplace_back();
            groups[it->second].push_back({l, index, m->FName});
        });
    }
    int shown = 0, members = 0;
    for (const std::vector<TMember>& group : groups) {
        if (group.size() < 2)
            continue;
        tool.Out << "group " << ++shown << ": " << Plural(static_cast<int>(group.size()), "material") << "\n";
        for (const TMember& member : group)
            tool.Out << "  " << paths[member.Library] << " " << member.Index << " " << JsonString(member.Name)
                     << "\n";
        members += static_cast<int>(group.size());
    }
    if (shown == 0)
        tool.Out << "no duplicates\n";
    else
        tool.Out << Plural(shown, "group") << " of duplicates, " << Plural(members, "material") << " in all\n";
    return unreadable ? ExitUnreadable : ExitOk;
}
}  // namespace

const TCommand DupesCommand = {
    "dupes", "[--same-thumbnail] FILE...",
    "    Groups of materials, across all the FILEs, whose stored records are the\n"
    "    same byte for byte, names and thumbnails aside.\n",
    "\n"
    "The record is what the library file stores of a material: its surface\n"
    "properties and colour, its texture, bump and environment images with their\n"
    "settings, and its procedural texture.\n"
    "\n"
    "  --same-thumbnail  Group only materials whose thumbnails are equal too.\n"
    "\n"
    "Output: each group (in the order of its first material) with library,\n"
    "index and name of each member, then a count.\n"
    "Exit status 0, or 2 when a FILE cannot be opened.\n",
    {{"same-thumbnail", nullptr, false}}, 1, Unlimited, Dupes};
