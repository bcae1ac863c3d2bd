// A fresh, empty folder under the system's temporary folder for one test (or
// one test suite), removed with everything in it afterwards.
#pragma once
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

class TTempFolder {
public:
    // The folder is named "qm_<tag>_<process>_<serial>": what a failed run leaves
    // behind says whose it was, and a folder of an earlier process with the same
    // id is cleared first.
    explicit TTempFolder(const std::string& tag = "test")
    {
        static int serial = 0;
        FPath = std::filesystem::temp_directory_path() /
                ("qm_" + tag + "_" + std::to_string(ProcessId()) + "_" + std::to_string(++serial));
        Remove(FPath);
        std::filesystem::create_directories(FPath);
    }
    ~TTempFolder() { Remove(FPath); }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // A path in the module's own form: backslashes between folders, the folder
    // itself without a trailing one.
    std::string Path(const std::string& name = "") const
    {
        std::string path = FPath.string();
        for (char& c : path)
            if (c == '/')
                c = '\\';
        return name.empty() ? path : path + "\\" + name;
    }
    // The same in the file system's own form.
    std::filesystem::path Native(const std::string& name = "") const { return name.empty() ? FPath : FPath / name; }
    // A name inside the folder as a string in the file system's own form ('/'
    // between folders in `relative`); the folder itself ends with a separator,
    // as the module's folder strings do.
    std::string NativeName(const std::string& relative = "") const
    {
        return (FPath / relative).make_preferred().string();
    }

    // A file below the folder, its folders made too; its native name.
    std::string Write(const std::string& relative, const std::string& content = "image") const
    {
        std::filesystem::path file = FPath / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return NativeName(relative);
    }

    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(Native(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> ReadFile(const std::string& name) const
    {
        std::ifstream in(Native(name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The names of the folder's entries.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(FPath))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    static long ProcessId()
    {
#ifdef _WIN32
        return static_cast<long>(GetCurrentProcessId());
#else
        return static_cast<long>(getpid());
#endif
    }

    // Everything goes, read-only files too. A link is removed, never followed:
    // what it leads to is not the test's.
    static void Remove(const std::filesystem::path& folder)
    {
#ifdef _WIN32
        RemoveTree(L"\\\\?\\" + std::filesystem::path(folder).make_preferred().wstring());
#else
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
#endif
    }

#ifdef _WIN32
    // By the system's calls, which tell a link (a reparse point) from a folder;
    // the wide ones with a "\\?\" path, so that names past MAX_PATH go too.
    static void RemoveTree(const std::wstring& folder)
    {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = data.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                std::wstring path = folder + L"\\" + name;
                DWORD attributes = data.dwFileAttributes;
                if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                    RemoveTree(path);
                    continue;
                }
                if (attributes & FILE_ATTRIBUTE_READONLY)
                    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                // A link to a folder goes as a folder does where the system allows it.
                if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || !RemoveDirectoryW(path.c_str()))
                    DeleteFileW(path.c_str());
            } while (FindNextFileW(find, &data));
            FindClose(find);
        }
        RemoveDirectoryW(folder.c_str());
    }
#endif

    std::filesystem::path FPath;
};
