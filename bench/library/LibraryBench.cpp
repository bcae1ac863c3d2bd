// Loading and saving a 1000-material library against plain buffered file
// calls over the same bytes, all from and to the page cache; prints each
// ratio after the runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/common/RatioReporter.h"
#include "library/Repository.h"

namespace {
constexpr int MaterialCount = 1000;
constexpr size_t ChunkBytes = 64 * 1024;

std::filesystem::path Folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("qm_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string LibraryPath()
{
    return (Folder() / "Thousand.mlb").string();
}

std::unique_ptr<TTfLibMaterial> Material(int index)
{
    auto m = std::make_unique<TTfLibMaterial>();
    m->FName = "Material " + std::to_string(index);
    for (int i = 0; i < ThumbSize * ThumbSize; ++i)
        m->FImage[i] = static_cast<uint16_t>(i * 31 + index);
    m->FData.Shading = 'p';
    m->FData.Faceting = 's';
    m->FData.Texture = {2, "textures\\wood" + std::to_string(index % 7) + ".jpg", 0, 0, 1, 1};
    if (index % 3 == 0) {
        m->FData.ProcType = 1;
        m->FData.Bump = {2, "bumps\\dent.tga", 0, 0, 1, 1, 0.5f};
    }
    return m;
}

const TLibrary& SourceLibrary()
{
    static const TLibrary* library = [] {
        auto* l = new TLibrary;
        for (int i = 0; i < MaterialCount; ++i)
            l->Add(Material(i));
        l->SaveToFile(LibraryPath());
        return l;
    }();
    return *library;
}

size_t FileBytes()
{
    SourceLibrary();
    return static_cast<size_t>(std::filesystem::file_size(LibraryPath()));
}

void BM_LoadLibrary(benchmark::State& state)
{
    SourceLibrary();
    for (auto _ : state) {
        TLibrary library;
        library.LoadFromFile(LibraryPath());
        if (library.Count() != MaterialCount)
            state.SkipWithError("short load");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes()));
}

// The load of the libraries the window shows: records and names, the
// thumbnails left in the file until they are drawn.
void BM_LoadLibraryOnDemand(benchmark::State& state)
{
    SourceLibrary();
    for (auto _ : state) {
        TLibrary library;
        library.FThumbnailsOnDemand = true;
        library.LoadFromFile(LibraryPath());
        if (library.Count() != MaterialCount)
            state.SkipWithError("short load");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes()));
}

void BM_PlainRead(benchmark::State& state)
{
    std::vector<char> buffer(FileBytes());
    for (auto _ : state) {
        std::FILE* file = std::fopen(LibraryPath().c_str(), "rb");
        size_t total = 0;
        while (size_t n = std::fread(buffer.data() + total, 1, std::min(ChunkBytes, buffer.size() - total), file))
            total += n;
        std::fclose(file);
        benchmark::DoNotOptimize(buffer.data());
        if (total != buffer.size())
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size()));
}

void BM_SaveLibrary(benchmark::State& state)
{
    const TLibrary& source = SourceLibrary();
    TLibrary library;
    for (int i = 0; i < source.Count(); ++i)
        library.Add(source.Items(i)->Clone());
    std::string target = (Folder() / "Saved.mlb").string();
    for (auto _ : state)
        library.SaveToFile(target);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes()));
}

// Plain buffered writes of the same bytes; with `flushed` also pushed to the
// disk as the safe save does before its rename.
void PlainWrite(benchmark::State& state, bool flushed)
{
    std::vector<char> bytes(FileBytes(), 'x');
    std::string target = (Folder() / "Plain.bin").string();
    for (auto _ : state) {
        std::FILE* file = std::fopen(target.c_str(), "wb");
        for (size_t done = 0; done < bytes.size(); done += ChunkBytes)
            std::fwrite(bytes.data() + done, 1, std::min(ChunkBytes, bytes.size() - done), file);
        if (flushed) {
            std::fflush(file);
            fsync(fileno(file));
        }
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_PlainWrite(benchmark::State& state)
{
    PlainWrite(state, false);
}
void BM_PlainWriteFlushed(benchmark::State& state)
{
    PlainWrite(state, true);
}

void BM_FindOrLoadTwice(benchmark::State& state)
{
    SourceLibrary();
    for (auto _ : state) {
        TRepository repository;
        TLibrary* first = repository.FindOrLoad(LibraryPath());
        TLibrary* second = repository.FindOrLoad(LibraryPath());
        if (first != second || repository.Count() != 1)
            state.SkipWithError("second lookup loaded again");
    }
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLibraryOnDemand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindOrLoadTwice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteFlushed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLibrary)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("library file: %d materials, %zu bytes\n", MaterialCount, FileBytes());
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("load, thumbnails on demand / plain read", "BM_LoadLibraryOnDemand", "BM_PlainRead", 1.5);
    reporter.PrintRatio("load, thumbnails read whole / plain read", "BM_LoadLibrary", "BM_PlainRead", 1.5);
    reporter.PrintRatio("save / plain write", "BM_SaveLibrary", "BM_PlainWrite", 3.0);
    reporter.PrintRatio("save / plain write with flush to disk", "BM_SaveLibrary", "BM_PlainWriteFlushed", 3.0);
    reporter.PrintRatio("FindOrLoad twice / one load", "BM_FindOrLoadTwice", "BM_LoadLibraryOnDemand", 1.2);
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
    return 0;
}
