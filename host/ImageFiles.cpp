#include "host/ImageFiles.h"

#include "library/FolderTools.h"
#include "library/Platform.h"

#include <fstream>
#include <sstream>

std::optional<std::vector<std::string>> TextureDirs;
const std::array<std::string, 3> ImageSubfolders = {"textures\\", "bumps\\", "envirmnt\\"};
TMissingImageHandler MissingImageHandler;

namespace {

// The lines of a text file, ended by CR LF, LF or CR; false when it cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::stringstream content;
    content << file.rdbuf();
    if (file.bad())
        return false;
    const std::string text = content.str();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return true;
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

bool TryFolder(const std::string& folder, const std::string& bare, std::string& name)
{
    const std::string candidate = folder + bare;
    if (!Platform::FileExists(candidate))
        return false;
    name = candidate;
    return true;
}

}  // namespace

void LoadTextureDirs()
{
    TextureDirs.emplace();
    std::vector<std::string> lines;
    if (!ReadTextLines(ExeFolder + "Truespac.cfg", lines))
        return;
    for (const std::string& line : lines) {
        if (line.compare(0, 10, "TextureDir") == 0) {
            *TextureDirs = SplitFolders(line);
            return;
        }
    }
}

// Folder names are joined by plain concatenation, as stored files expect: a
// configured folder without its trailing backslash matches nothing.
bool ResolveImageFile(std::string& name)
{
    if (!TextureDirs)
        LoadTextureDirs();
    if (name.empty())
        return false;
    if (Platform::FileExists(name))
        return true;
    const std::string bare = ExtractFileName(name);
    if (TryFolder(ExeFolder, bare, name))
        return true;
    for (const std::string& subfolder : ImageSubfolders)
        if (TryFolder(ExeFolder + subfolder, bare, name))
            return true;
    for (const std::string& folder : *TextureDirs)
        if (TryFolder(folder, bare, name))
            return true;
    name = bare;
    return !bare.empty() && MissingImageHandler && MissingImageHandler(name);
}
