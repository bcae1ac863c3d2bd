// A fresh folder under the system's temporary folder, removed with its files.
#pragma once
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TTempFolder {
public:
    TTempFolder()
    {
        char base[MAX_PATH] = {};
        GetTempPathA(sizeof base, base);
        static int serial = 0;
        FPath = std::string(base) + "qm_settings_" + std::to_string(GetCurrentProcessId()) + "_" +
                std::to_string(++serial) + "\\";
        CreateDirectoryA(FPath.c_str(), nullptr);
    }
    ~TTempFolder() { RemoveAll(FPath); }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // Full path of `name` inside the folder.
    std::string operator/(const std::string& name) const { return FPath + name; }
    const std::string& Path() const { return FPath; }

    // Names of the entries in the folder, "." and ".." left out.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((FPath + "*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do
            if (std::string(data.cFileName) != "." && std::string(data.cFileName) != "..")
                names.emplace_back(data.cFileName);
        while (FindNextFileA(find, &data));
        FindClose(find);
        return names;
    }

private:
    static void RemoveAll(const std::string& folder)
    {
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::string name = data.cFileName;
                if (name == "." || name == "..")
                    continue;
                std::string path = folder + name;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveAll(path + "\\");
                else {
                    if (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
                        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileA(path.c_str());
                }
            } while (FindNextFileA(find, &data));
            FindClose(find);
        }
        RemoveDirectoryA(folder.c_str());
    }

    std::string FPath;
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
