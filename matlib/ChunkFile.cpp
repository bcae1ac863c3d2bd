#include "matlib/ChunkFile.h"

#include <cstring>

namespace {
const char FileHeader[ChunkFileHeaderSize + 1] = "Caligari V00.01BLH             \r";
static_assert(sizeof FileHeader == ChunkFileHeaderSize + 1);
}  // namespace

TTfChunkFile::TTfChunkFile(const std::string& fileName) : FFileName(fileName) {}

TTfChunkFile::~TTfChunkFile()
{
    try {
        Finish();
    } catch (...) {
        // A destructor cannot report; callers that care call Finish first.
    }
}

void TTfChunkFile::OpenForRead()
{
    FWriting = false;
    FOwnedStream = std::make_unique<TFileStream>(FFileName, TFileMode::fmOpenRead);
    FStream = FOwnedStream.get();
    FStream->SetPosition(ChunkFileHeaderSize);
}

void TTfChunkFile::OpenForRead(TStream& stream)
{
    FWriting = false;
    FStream = &stream;
    FStream->SetPosition(ChunkFileHeaderSize);
}

void TTfChunkFile::CreateForWrite()
{
    FOwnedStream = std::make_unique<TFileStream>(FFileName, TFileMode::fmCreate);
    CreateForWrite(*FOwnedStream);
}

void TTfChunkFile::CreateForWrite(TStream& stream)
{
    FWriting = true;
    FStream = &stream;
    FStream->WriteBuffer(FileHeader, ChunkFileHeaderSize);
}

void TTfChunkFile::Finish()
{
    // Let go first, so that a failing end chunk is not tried again by the
    // destructor.
    TStream* stream = FStream;
    std::unique_ptr<TFileStream> owned = std::move(FOwnedStream);
    FStream = nullptr;
    if (!stream || !FWriting)
        return;
    WriteEndChunk(*stream);
    if (owned)
        owned->Close();
}

void TTfChunkFile::WriteChunkHeader(const char identifier[4], uint16_t minorVersion)
{
    WriteChunkHeader(*FStream, identifier, minorVersion, 0xFFFFFFFF);
}

void TTfChunkFile::WriteChunkHeader(TStream& stream, const char identifier[4], uint16_t minorVersion,
                                    uint32_t dataLength)
{
    uint8_t header[ChunkHeaderSize] = {};
    std::memcpy(header, identifier, 4);
    header[6] = static_cast<uint8_t>(minorVersion);
    header[7] = static_cast<uint8_t>(minorVersion >> 8);
    for (int i = 0; i < 4; ++i)
        header[16 + i] = static_cast<uint8_t>(dataLength >> (8 * i));
    stream.WriteBuffer(header, ChunkHeaderSize);
}

void TTfChunkFile::WriteEndChunk(TStream& stream)
{
    WriteChunkHeader(stream, "END ", 0, 0);
}

bool TTfChunkFile::EndChunkAt(int64_t position)
{
    if (FStream->Size() - position != ChunkHeaderSize)
        return false;
    FStream->SetPosition(position);
    return FStream->ReadBytes(ChunkHeaderSize) == std::string("END ") + std::string(16, '\0');
}

void TTfChunkFile::WriteString(const std::string& text)
{
    size_t n = text.size() < MaxChunkStringLength ? text.size() : MaxChunkStringLength;
    FStream->WriteU16LE(static_cast<uint16_t>(n));
    FStream->WriteBuffer(text.data(), n);
}

std::string TTfChunkFile::ReadString()
{
    uint16_t n = FStream->ReadU16LE();
    if (n > MaxChunkStringLength)
        throw EReadError("String too long: the file is damaged");
    std::string text = FStream->ReadBytes(n);
    size_t zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return text;
}
