// Shared by the mlbtool tests: the tool run in-process on libraries and
// folder trees written into a fresh folder by each test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Tool.h"
#include "library/Repository.h"
#include "tests/common/TempFolder.h"

struct TToolRun {
    int Status = -1;
    std::string Out, Err;
};

inline TToolRun RunTool(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    TToolRun run;
    run.Status = RunMlbTool(args, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

// A material with the given images; seed tells thumbnails and records apart.
inline TTfLibMaterial Material(const std::string& name, const std::string& texture = "",
                               const std::string& bump = "", const std::string& environment = "", int seed = 0)
{
    TTfLibMaterial m;
    m.FName = name;
    for (int i = 0; i < ThumbSize * ThumbSize; ++i)
        m.FImage[i] = static_cast<uint16_t>(i * 7 + seed * 1031);
    m.FData.Shading = 'p';
    m.FData.Faceting = 's';
    m.FData.Color[0] = 0.25f * static_cast<float>(seed % 4);
    m.FData.Texture.FileName = texture;
    m.FData.Texture.Flags = texture.empty() ? 0 : 2;
    m.FData.Bump.FileName = bump;
    m.FData.Bump.Flags = bump.empty() ? 0 : 2;
    m.FData.Environ.FileName = environment;
    m.FData.Environ.Flags = environment.empty() ? 0 : 1;
    return m;
}

class ToolTest : public testing::Test {
protected:
    // A path inside the work folder, in the module's form.
    std::string Path(const std::string& relative) const
    {
        std::string path = Work.Path(relative);
        for (char& c : path)
            if (c == '/')
                c = '\\';
        return path;
    }
    // How the tools print the full path of a work file they found: in the form
    // this system's own programs write paths.
    std::string Printed(const std::string& relative) const
    {
#ifdef _WIN32
        return Path(relative);
#else
        return Work.Native(relative).string();
#endif
    }
    // How relink stores it: as the module finds it on this machine, here
    // under Wine, which shows the root of the file system as drive Z:.
    std::string Stored(const std::string& relative) const
    {
#ifdef _WIN32
        return Path(relative);
#else
        return "Z:" + Path(relative);
#endif
    }
    // A small file, with the folders it needs.
    void File(const std::string& relative, const std::vector<uint8_t>& bytes = {1})
    {
        std::filesystem::create_directories(Work.Native(relative).parent_path());
        Work.WriteFile(relative, bytes);
    }
    // A library file written by the librarian's own saving code.
    std::string Library(const std::string& relative, const std::vector<TTfLibMaterial>& materials)
    {
        std::filesystem::create_directories(Work.Native(relative).parent_path());
        TLibrary library;
        for (const TTfLibMaterial& m : materials)
            library.Add(m.Clone());
        library.SaveToFile(Path(relative));
        return Path(relative);
    }
    // The same library cut off inside the pixels of its last material.
    std::string DamagedLibrary(const std::string& relative, const std::vector<TTfLibMaterial>& materials)
    {
        Library(relative, materials);
        std::vector<uint8_t> bytes = Work.ReadFile(relative);
        bytes.resize(bytes.size() - 20 - 5000);
        Work.WriteFile(relative, bytes);
        return Path(relative);
    }
    std::vector<TTfLibMaterial> ReadBack(const std::string& relative) const
    {
        TLibrary library;
        library.LoadFromFile(Path(relative));
        std::vector<TTfLibMaterial> materials;
        for (int i = 0; i < library.Count(); ++i)
            materials.push_back(*library.Items(i));
        return materials;
    }
    std::vector<std::string> Names(const std::string& relative) const
    {
        std::vector<std::string> names;
        for (const TTfLibMaterial& m : ReadBack(relative))
            names.push_back(m.FName);
        return names;
    }
    std::vector<uint8_t> Bytes(const std::string& relative) const { return Work.ReadFile(relative); }

    TTempFolder Work;
};
