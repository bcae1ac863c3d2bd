#include "host/ImageFiles.h"

#include "rtl/FolderTools.h"
#include "rtl/Platform.h"
#include "rtl/Streams.h"
#include "rtl/TextLines.h"

std::optional<std::vector<std::string>> TextureDirs;
const std::array<std::string, 3> ImageSubfolders = {"textures\\", "bumps\\", "envirmnt\\"};
TMissingImageHandler MissingImageHandler;

namespace {

// The lines of a text file; false when it cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines)
{
    try {
        TFileStream file(path, TFileMode::fmOpenRead);
        lines = SplitLines(file.ReadBytes(static_cast<size_t>(file.Size())));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The line's value after "TextureDir" and one separator, split at every ';'
// with every piece kept as it is.
std::vector<std::string> SplitFolders(const std::string& line)
{
    std::vector<std::string> folders;
    const std::string value = line.size() > 11 ? line.substr(11) : std::string();
    size_t start = 0;
    for (;;) {
        size_t end = value.find(';', start);
        folders.push_back(value.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return folders;
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string> ReadTextureDirs(const std::string& hostFolder)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(hostFolder + "Truespac.cfg", lines))
        return {};
    for (const std::string& line : lines)
        if (line.compare(0, 10, "TextureDir") == 0)
            return SplitFolders(line);
    return {};
}

void LoadTextureDirs()
{
    TextureDirs = ReadTextureDirs(ExeFolder);
}

bool FindImageFile(std::string& name, const std::string& hostFolder, const std::vector<std::string>& textureDirs)
{
    if (name.empty())
        return false;
    if (Platform::FileExists(name))
        return true;
    std::string found = FindImageFileByName(ExtractFileName(name), hostFolder, textureDirs);
    if (found.empty())
        return false;
    name = found;
    return true;
}

// Folder names are joined by plain concatenation, as stored files expect: a
// configured folder without its trailing backslash matches nothing.
std::vector<std::string> ImageFolders(const std::string& hostFolder, const std::vector<std::string>& textureDirs)
{
    std::vector<std::string> folders;
    if (!hostFolder.empty()) {
        folders.push_back(hostFolder);
        for (const std::string& subfolder : ImageSubfolders)
            folders.push_back(hostFolder + subfolder);
    }
    folders.insert(folders.end(), textureDirs.begin(), textureDirs.end());
    return folders;
}

std::string FindImageFileByName(const std::string& bare, const std::string& hostFolder,
                                const std::vector<std::string>& textureDirs)
{
    for (const std::string& folder : ImageFolders(hostFolder, textureDirs))
        if (Platform::FileExists(folder + bare))
            return folder + bare;
    return {};
}

bool ResolveImageFile(std::string& name)
{
    if (!TextureDirs)
        LoadTextureDirs();
    if (FindImageFile(name, ExeFolder, *TextureDirs))
        return true;
    if (name.empty())
        return false;
    name = ExtractFileName(name);
    return !name.empty() && MissingImageHandler && MissingImageHandler(name);
}
