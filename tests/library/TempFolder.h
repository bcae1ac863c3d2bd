// A fresh, empty folder for one test, removed with everything in it afterwards.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Names passed to the methods are relative to the folder. Path gives the backslash form that the
// library code takes, and Native gives the form for the standard file functions.
class TTempFolder {
public:
    TTempFolder()
    {
        static int counter = 0;
        // The clock value keeps separate runs apart, and the counter keeps folders within one run
        // apart.
        FPath = std::filesystem::temp_directory_path() /
                ("qm_test_" + std::to_string(Stamp()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(FPath);
    }
    ~TTempFolder()
    {
        // The overload with an error code does not throw for file errors, which would end the
        // program in a destructor. A folder that cannot be removed stays behind silently.
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // A path in the module's own form: backslashes between folders.
    std::string Path(const std::string& name = "") const
    {
        std::string path = FPath.string();
        for (char& c : path)
            if (c == '/')
                c = '\\';
        return name.empty() ? path : path + "\\" + name;
    }
    std::filesystem::path Native(const std::string& name) const { return FPath / name; }

    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(Native(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> ReadFile(const std::string& name) const
    {
        // A file that cannot be opened gives an empty vector, just like an empty file.
        std::ifstream in(Native(name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> Entries() const
    {
        // The order of a directory iteration is unspecified, so sort or count the names when there
        // may be several.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(FPath))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    static long long Stamp()
    {
        return static_cast<long long>(std::filesystem::file_time_type::clock::now().time_since_epoch().count());
    }
    std::filesystem::path FPath;
};
