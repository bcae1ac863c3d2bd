#include "matlib/MaterialLibFile.h"

#include <exception>
#include <new>
#include <stdexcept>

#include "rtl/MemoryLimit.h"

namespace {
// Everything up to the thumbnail: the smallest material a reader looks at.
constexpr int MinMaterialBytes = 40;

// Bytes of the procedural block in the file, the type position included.
int ProcBlockSize(uint8_t procType)
{
    switch (procType) {
    case 1: return 99;
    case 2: return 55;
    case 3: return 77;
    default: return 0;
    }
}

const char ProcTags[] = {0, 'g', 'm', 'w'};
}  // namespace

void TTfMaterialLibFile::WriteMaterial(const TTfLibMaterial& material)
{
    const TTfMaterialData& data = material.FData;
    WriteChunkHeader("MLbE", 1);
    WriteString(material.FName);
    FStream->WriteU16LE(0);  // carries nothing; readers skip it
    if (data.ProcType != 0)
        WriteChunkHeader("PrTx", 1);
    else
        WriteChunkHeader("Mat1", 5);
    FStream->WriteBuffer(&data.MaterialBlock(), sizeof(TTfMaterialBlock));
    WriteImageParts(data);
    WriteProcedural(data);
    WriteThumbnail(material);
}

void TTfMaterialLibFile::WriteImageParts(const TTfMaterialData& data)
{
    if (!data.Environ.FileName.empty()) {
        FStream->WriteBuffer("e:", 2);
        FStream->WriteU8(data.Environ.Flags);
        WriteString(data.Environ.FileName);
    }
    if (!data.Texture.FileName.empty()) {
        const TTfTextureData& t = data.Texture;
        FStream->WriteBuffer("t:", 2);
        FStream->WriteU8(t.Flags);
        WriteString(t.FileName);
        for (const float* value : {&t.Value1, &t.Value2, &t.URepeats, &t.VRepeats})
            FStream->WriteF32LE(*value);
    }
    if (!data.Bump.FileName.empty()) {
        const TTfBumpData& b = data.Bump;
        FStream->WriteBuffer("b:", 2);
        FStream->WriteU8(b.Flags);
        WriteString(b.FileName);
        for (const float* value : {&b.Value1, &b.Value2, &b.URepeats, &b.VRepeats, &b.Amplitude})
            FStream->WriteF32LE(*value);
    }
}

void TTfMaterialLibFile::WriteProcedural(const TTfMaterialData& data)
{
    int size = ProcBlockSize(data.ProcType);
    if (size == 0)
        return;
    // The type travels in the tag letter; its own position is written as 0.
    const char tag[2] = {ProcTags[data.ProcType], ':'};
    FStream->WriteBuffer(tag, 2);
    FStream->WriteU8(0);
    FStream->WriteBuffer(data.Proc.Bytes, static_cast<size_t>(size - 1));
}

void TTfMaterialLibFile::WriteThumbnail(const TTfLibMaterial& material)
{
    WriteChunkHeader("CImg", 1);
    FStream->WriteU32LE(ThumbSize);
    FStream->WriteU32LE(ThumbSize);
    uint8_t rows[ThumbFileBytes];
    ThumbnailToFileBytes(material.FImage.data(), rows);
    FStream->WriteBuffer(rows, sizeof rows);
}

std::unique_ptr<TTfLibMaterial> TTfMaterialLibFile::ReadMaterial(TThumbnailRead thumbnail)
{
    if (!FStream || FStream->Remaining() < MinMaterialBytes)
        return nullptr;
    TakeMemory(sizeof(TTfLibMaterial));
    auto material = std::make_unique<TTfLibMaterial>();
    return ReadMaterial(*material, thumbnail) ? std::move(material) : nullptr;
}

bool TTfMaterialLibFile::ReadMaterial(TTfLibMaterial& material, TThumbnailRead thumbnail)
{
    if (thumbnail == TThumbnailRead::Locate && !FThumbnailFile)
        throw std::logic_error("Thumbnails located in no file");
    try {
        if (!FStream || FStream->Remaining() < MinMaterialBytes)
            return false;
        material.FData = TTfMaterialData();
        ReadMaterialFrom(material, thumbnail);
        return true;
    } catch (const std::bad_alloc&) {
        // Says nothing about the file: a read cut short by it must not pass
        // for the whole library.
        throw;
    } catch (const std::exception&) {
        // Damage ends the list; what was read before it stays with the caller.
        return false;
    }
}

void TTfMaterialLibFile::ReadMaterialFrom(TTfLibMaterial& material, TThumbnailRead thumbnail)
{
    TTfMaterialData& data = material.FData;
    FStream->Skip(ChunkHeaderSize);
    material.FName = ReadString();
    FStream->Skip(2);
    FStream->Skip(ChunkHeaderSize);
    FStream->ReadBuffer(&data.MaterialBlock(), sizeof(TTfMaterialBlock));
    data.ProcType = 0;
    while (ReadTaggedPart(data)) {
    }
    FStream->Skip(ChunkHeaderSize);
    FStream->Skip(8);  // width and height: always read as 56 x 56
    if (thumbnail == TThumbnailRead::Convert) {
        ReadThumbnail(material);
        return;
    }
    if (thumbnail == TThumbnailRead::Locate)
        material.FImage.Locate(FThumbnailFile, FStream->Position());
    FStream->Skip(ThumbFileBytes);  // a file cut short still ends the list here
}

bool TTfMaterialLibFile::ReadTaggedPart(TTfMaterialData& data)
{
    char tag[2];
    FStream->ReadBuffer(tag, 2);
    switch (tag[0]) {
    case 'e':
        data.Environ.Flags = FStream->ReadU8();
        data.Environ.FileName = ReadString();
        return true;
    case 't':
        data.Texture.Flags = FStream->ReadU8();
        data.Texture.FileName = ReadString();
        for (float* value : {&data.Texture.Value1, &data.Texture.Value2, &data.Texture.URepeats,
                             &data.Texture.VRepeats})
            FStream->ReadF32LE(*value);
        return true;
    case 'b':
        data.Bump.Flags = FStream->ReadU8();
        data.Bump.FileName = ReadString();
        for (float* value : {&data.Bump.Value1, &data.Bump.Value2, &data.Bump.URepeats, &data.Bump.VRepeats,
                             &data.Bump.Amplitude})
            FStream->ReadF32LE(*value);
        return true;
    }
    for (uint8_t type = 1; type <= 3; ++type) {
        if (tag[0] == ProcTags[type]) {
            FStream->ReadBuffer(&data.ProcBlock(), static_cast<size_t>(ProcBlockSize(type)));
            data.ProcType = type;
            return true;
        }
    }
    FStream->Seek(-2, TSeekOrigin::soCurrent);
    return false;
}

void TTfMaterialLibFile::ReadThumbnailAt(int64_t position, TTfLibMaterial& material)
{
    FStream->SetPosition(position);
    ReadThumbnail(material);
}

void TTfMaterialLibFile::ReadThumbnail(TTfLibMaterial& material)
{
    uint8_t rows[ThumbFileBytes];
    FStream->ReadBuffer(rows, sizeof rows);
    ThumbnailFromFileBytes(rows, material.FImage.data());
}
