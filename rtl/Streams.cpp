#include "rtl/Streams.h"

#include <algorithm>
#include <cstring>

#include "rtl/Platform.h"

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
    : FFileName(fileName), FWriting(mode == TFileMode::fmCreate), FBuffer(BufferBytes)
{
    FFile = Platform::OpenFile(fileName, FWriting ? "wb" : "rb");
    if (!FFile) {
        if (FWriting)
            throw EFCreateError(fileName);
        throw EFOpenError(fileName);
    }
    // The stream buffers itself: library files come in small pieces, and
    // skipping over chunk headers must not cost a system call.
    std::setvbuf(FFile, nullptr, _IONBF, 0);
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
    if (!FFile)
        return;
    if (FWriting)
        WritePending();
    std::fclose(FFile);
}

bool TFileStream::MoveFileTo(int64_t position)
{
    if (FFilePosition == position)
        return true;
    if (!Platform::SeekFile(FFile, position, SEEK_SET))
        return false;
    FFilePosition = position;
    return true;
}

size_t TFileStream::ReadFromFile(void* buffer, size_t count)
{
    if (!MoveFileTo(FPosition))
        return 0;
    size_t n = std::fread(buffer, 1, count, FFile);
    FFilePosition += static_cast<int64_t>(n);
    return n;
}

size_t TFileStream::Read(void* buffer, size_t count)
{
    if (!FFile || FWriting)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        int64_t offset = FPosition - FBufferStart;
        if (offset >= 0 && offset < static_cast<int64_t>(FBufferUsed)) {
            size_t n = std::min(count - done, FBufferUsed - static_cast<size_t>(offset));
            std::memcpy(out + done, FBuffer.data() + offset, n);
            done += n;
            FPosition += static_cast<int64_t>(n);
            continue;
        }
        if (count - done >= FBuffer.size()) {
            size_t n = ReadFromFile(out + done, count - done);
            done += n;
            FPosition += static_cast<int64_t>(n);
            break;
        }
        FBufferStart = FPosition;
        FBufferUsed = ReadFromFile(FBuffer.data(), FBuffer.size());
        if (FBufferUsed == 0)
            break;
    }
    return done;
}

bool TFileStream::WritePending()
{
    if (FBufferUsed == 0)
        return true;
    size_t pending = FBufferUsed;
    FBufferUsed = 0;
    if (!MoveFileTo(FBufferStart))
        return false;
    size_t n = Platform::WriteToFile(FFile, FBuffer.data(), pending);
    FFilePosition += static_cast<int64_t>(n);
    return n == pending;
}

size_t TFileStream::Write(const void* buffer, size_t count)
{
    if (!FFile || !FWriting)
        return 0;
    if (FBufferUsed + count > FBuffer.size() && !WritePending())
        return 0;
    if (count >= FBuffer.size()) {
        if (!MoveFileTo(FPosition))
            return 0;
        size_t n = Platform::WriteToFile(FFile, buffer, count);
        FFilePosition += static_cast<int64_t>(n);
        Advance(n);
        return n;
    }
    if (FBufferUsed == 0)
        FBufferStart = FPosition;
    std::memcpy(FBuffer.data() + FBufferUsed, buffer, count);
    FBufferUsed += count;
    Advance(count);
    return count;
}

void TFileStream::Advance(size_t written)
{
    FPosition += static_cast<int64_t>(written);
    if (FPosition > FSize)
        FSize = FPosition;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    int64_t target = SeekTarget(offset, origin, FPosition, FSize);
    if (target != FPosition && FWriting && !WritePending())
        throw EWriteError("Cannot write file \"" + FFileName + "\"");
    FPosition = target;
    return FPosition;
}

void TFileStream::Flush()
{
    if (FFile && FWriting && !(WritePending() && Platform::FlushFile(FFile)))
        throw EWriteError("Cannot write file \"" + FFileName + "\"");
}

void TFileStream::Close()
{
    if (!FFile)
        return;
    bool written = !FWriting || WritePending();
    std::FILE* file = FFile;
    FFile = nullptr;
    if (!FWriting) {
        std::fclose(file);
        return;
    }
    if (!Platform::CloseFile(file) || !written)
        throw EWriteError("Cannot write file \"" + FFileName + "\"");
}

std::string ReadAllBytes(const std::string& path)
{
    TFileStream file(path, TFileMode::fmOpenRead);
    return file.ReadBytes(static_cast<size_t>(file.Remaining()));
}
