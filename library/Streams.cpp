#include "library/Streams.h"

#include <cstring>

#include "library/Platform.h"

EFOpenError::EFOpenError(const std::string& fileName) : EStreamError("Cannot open file \"" + fileName + "\"") {}

EFCreateError::EFCreateError(const std::string& fileName) : EStreamError("Cannot create file \"" + fileName + "\"") {}

int64_t TStream::Remaining()
{
    int64_t left = Size() - Position();
    return left > 0 ? left : 0;
}

void TStream::ReadBuffer(void* buffer, size_t count)
{
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, size_t count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError();
}

void TStream::Skip(size_t count)
{
    if (static_cast<uint64_t>(Remaining()) < count)
        throw EReadError();
    Seek(static_cast<int64_t>(count), TSeekOrigin::soCurrent);
}

uint8_t TStream::ReadU8()
{
    uint8_t value;
    ReadBuffer(&value, 1);
    return value;
}

uint16_t TStream::ReadU16LE()
{
    uint8_t b[2];
    ReadBuffer(b, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t TStream::ReadU32LE()
{
    uint8_t b[4];
    ReadBuffer(b, 4);
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

float TStream::ReadF32LE()
{
    float value;
    ReadF32LE(value);
    return value;
}

void TStream::ReadF32LE(float& value)
{
    uint32_t bits = ReadU32LE();
    std::memcpy(&value, &bits, 4);
}

std::string TStream::ReadBytes(size_t count)
{
    if (static_cast<uint64_t>(Remaining()) < count)
        throw EReadError();
    std::string bytes(count, '\0');
    ReadBuffer(bytes.data(), count);
    return bytes;
}

void TStream::WriteU16LE(uint16_t value)
{
    uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    WriteBuffer(b, 2);
}

void TStream::WriteU32LE(uint32_t value)
{
    uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                    static_cast<uint8_t>(value >> 24)};
    WriteBuffer(b, 4);
}

void TStream::WriteF32LE(const float& value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    WriteU32LE(bits);
}

namespace {
int64_t SeekTarget(int64_t offset, TSeekOrigin origin, int64_t position, int64_t size)
{
    int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position : size;
    int64_t target = base + offset;
    if (target < 0)
        throw EStreamError("Seek before the start of a stream");
    return target;
}
}  // namespace

TMemoryStream::TMemoryStream(const void* data, size_t size)
    : FBytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size)
{
}

size_t TMemoryStream::Read(void* buffer, size_t count)
{
    size_t available = FPosition < FBytes.size() ? FBytes.size() - FPosition : 0;
    size_t n = count < available ? count : available;
    if (n)
        std::memcpy(buffer, FBytes.data() + FPosition, n);
    FPosition += n;
    return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count)
{
    if (FPosition + count > FBytes.size())
        FBytes.resize(FPosition + count);
    if (count)
        std::memcpy(FBytes.data() + FPosition, buffer, count);
    FPosition += count;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin)
{
    FPosition = static_cast<size_t>(SeekTarget(offset, origin, static_cast<int64_t>(FPosition), Size()));
    return static_cast<int64_t>(FPosition);
}

void TMemoryStream::Clear()
{
    FBytes.clear();
    FPosition = 0;
}

TFileStream::TFileStream(const std::string& fileName, TFileMode mode)
    : FFileName(fileName), FWriting(mode == TFileMode::fmCreate)
{
    FFile = Platform::OpenFile(fileName, FWriting ? "wb" : "rb");
    if (!FFile) {
        if (FWriting)
            throw EFCreateError(fileName);
        throw EFOpenError(fileName);
    }
    // Library files are read and written in small pieces.
    std::setvbuf(FFile, nullptr, _IOFBF, 64 * 1024);
    if (!FWriting) {
        // The file is only read, so its size is taken once.
        FSize = Platform::FileSize(FFile);
        if (FSize < 0) {
            std::fclose(FFile);
            throw EFOpenError(fileName);
        }
    }
}

TFileStream::~TFileStream()
{
    if (FFile)
        std::fclose(FFile);
}

size_t TFileStream::Read(void* buffer, size_t count)
{
    if (!FFile || FWriting)
        return 0;
    size_t n = std::fread(buffer, 1, count, FFile);
    FPosition += static_cast<int64_t>(n);
    return n;
}

size_t TFileStream::Write(const void* buffer, size_t count)
{
    if (!FFile || !FWriting)
        return 0;
    size_t n = std::fwrite(buffer, 1, count, FFile);
    FPosition += static_cast<int64_t>(n);
    if (FPosition > FSize)
        FSize = FPosition;
    return n;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    int64_t target = SeekTarget(offset, origin, FPosition, FSize);
    if (target == FPosition)
        return FPosition;
    if (!FFile || !Platform::SeekFile(FFile, target, SEEK_SET))
        throw EStreamError("Cannot seek in file \"" + FFileName + "\"");
    FPosition = target;
    return FPosition;
}

void TFileStream::Flush()
{
    if (FFile && FWriting && !Platform::FlushFile(FFile))
        throw EWriteError("Cannot write file \"" + FFileName + "\"");
}

void TFileStream::Close()
{
    if (!FFile)
        return;
    std::FILE* file = FFile;
    FFile = nullptr;
    if (std::fclose(file) != 0 && FWriting)
        throw EWriteError("Cannot write file \"" + FFileName + "\"");
}
