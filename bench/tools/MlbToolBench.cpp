// `mlbtool missing` over 100 libraries of 100 materials, with a host folder
// and one root tree, against reading the same files plainly plus one plain
// walk of the root tree; prints the ratio after the runs.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Tool.h"
#include "bench/common/RatioReporter.h"
#include "library/FolderTree.h"
#include "library/Repository.h"

namespace {
namespace fs = std::filesystem;

constexpr int LibraryCount = 100;
constexpr int MaterialCount = 100;
// The root tree: 8 folders of 8 folders of 4 folders, 20 images in each of
// the 328, and the pool of image names the materials draw from.
constexpr int Fanout[] = {8, 8, 4};
constexpr int ImagesPerFolder = 20;
constexpr int HostImages = 200, RootImages = 300, LostImages = 100;
constexpr size_t ChunkBytes = 64 * 1024;

struct TSetup {
    fs::path Folder, Host, Root;
    std::vector<std::string> Libraries;
    size_t RootFiles = 0, RootFolders = 0, Bytes = 0;
};

void Touch(const fs::path& path)
{
    std::ofstream(path) << "x";
}

// Folders of the root tree, breadth first; every one gets its share of images.
std::vector<fs::path> MakeTree(const fs::path& root)
{
    std::vector<fs::path> level{root}, all;
    for (int fanout : Fanout) {
        std::vector<fs::path> next;
        for (const fs::path& parent : level)
            for (int i = 0; i < fanout; ++i) {
                next.push_back(parent / ("set" + std::to_string(i)));
                fs::create_directories(next.back());
            }
        all.insert(all.end(), next.begin(), next.end());
        level = next;
    }
    return all;
}

std::string ImageName(int n)
{
    return "image" + std::to_string(n) + (n % 3 ? ".jpg" : ".tga");
}

const TSetup& Setup()
{
    static const TSetup* setup = [] {
        auto* s = new TSetup;
        s->Folder = fs::temp_directory_path() / ("qm_bench_mlbtool_" + std::to_string(getpid()));
        s->Host = s->Folder / "host";
        s->Root = s->Folder / "images";
        for (const char* sub : {"textures", "bumps", "envirmnt"})
            fs::create_directories(s->Host / sub);
        // Host images 0..199; root images 200..499 among filler files; 500..599 lost.
        for (int n = 0; n < HostImages; ++n)
            Touch(s->Host / (n % 2 ? "textures" : "bumps") / ImageName(n));
        std::vector<fs::path> folders = MakeTree(s->Root);
        s->RootFolders = folders.size() + 1;
        int next = HostImages;
        for (size_t f = 0; f < folders.size(); ++f)
            for (int i = 0; i < ImagesPerFolder; ++i, ++s->RootFiles) {
                bool named = i == 0 && next < HostImages + RootImages;
                Touch(folders[f] / (named ? ImageName(next++) : "filler" + std::to_string(f * 100 + i) + ".jpg"));
            }
        const int pool = HostImages + RootImages + LostImages;
        for (int l = 0; l < LibraryCount; ++l) {
            TLibrary library;
            for (int m = 0; m < MaterialCount; ++m) {
                auto material = std::make_unique<TTfLibMaterial>();
                int seed = l * MaterialCount + m;
                material->FName = "Material " + std::to_string(seed);
                for (int i = 0; i < ThumbSize * ThumbSize; ++i)
                    material->FImage[i] = static_cast<uint16_t>(i * 31 + seed);
                TTfMaterialData& d = material->FData;
                d.Shading = 'p';
                d.Texture = {2, "C:\\Old Projects\\maps\\" + ImageName((seed * 7) % pool), 0, 0, 1, 1};
                if (m % 2)
                    d.Bump = {2, ImageName((seed * 13) % pool), 0, 0, 1, 1, 0.5f};
                if (m % 5 == 0)
                    d.Environ = {1, "envirmnt\\" + ImageName((seed * 17) % pool)};
                library.Add(std::move(material));
            }
            s->Libraries.push_back((s->Folder / ("Library" + std::to_string(l) + ".mlb")).string());
            library.SaveToFile(s->Libraries.back());
            s->Bytes += fs::file_size(s->Libraries.back());
        }
        return s;
    }();
    return *setup;
}

void BM_Missing(benchmark::State& state)
{
    const TSetup& s = Setup();
    std::vector<std::string> args{"missing", "--host", s.Host.string(), "--root", s.Root.string()};
    args.insert(args.end(), s.Libraries.begin(), s.Libraries.end());
    for (auto _ : state) {
        std::ostringstream out, err;
        if (RunMlbTool(args, out, err) != 1)
            state.SkipWithError("missing did not find the missing images");
        benchmark::DoNotOptimize(out.str().size());
    }
}

size_t PlainWalk(const std::string& folder)
{
    size_t entries = 0;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return 0;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        ++entries;
        if (entry->d_type == DT_DIR)
            entries += PlainWalk(folder + "/" + name);
    }
    closedir(dir);
    return entries;
}

void BM_PlainReadAndWalk(benchmark::State& state)
{
    const TSetup& s = Setup();
    std::vector<char> buffer(ChunkBytes);
    for (auto _ : state) {
        size_t total = 0;
        for (const std::string& path : s.Libraries) {
            std::FILE* file = std::fopen(path.c_str(), "rb");
            while (size_t n = std::fread(buffer.data(), 1, buffer.size(), file))
                total += n;
            std::fclose(file);
            benchmark::DoNotOptimize(buffer.data());
        }
        size_t entries = PlainWalk(s.Root.string());
        if (total != s.Bytes || entries != s.RootFiles + s.RootFolders - 1)
            state.SkipWithError("short read or walk");
    }
}

// What one search of the whole tree per missing image costs instead of the
// index: the walk the missing image search makes, once for each lost name.
void BM_OneSearchPerLostImage(benchmark::State& state)
{
    const TSetup& s = Setup();
    for (auto _ : state) {
        std::string found;
        for (int n = 0; n < LostImages; ++n)
            SearchFolderTree(ImageName(HostImages + RootImages + n), s.Root.string(), found);
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(BM_PlainReadAndWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Missing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneSearchPerLostImage)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const TSetup& s = Setup();
    std::printf("%d libraries of %d materials (%zu bytes); root tree of %zu folders and %zu files\n", LibraryCount,
                MaterialCount, s.Bytes, s.RootFolders, s.RootFiles);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("missing / (plain read + one plain walk)", "BM_Missing", "BM_PlainReadAndWalk", 1.5);
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(s.Folder, ignored);
    return 0;
}
