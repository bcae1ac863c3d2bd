// Byte streams over memory and files, with bounds-checked little-endian
// readers and writers: every binary format of the module goes through them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

class EStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A read that could not deliver every byte asked for.
class EReadError : public EStreamError {
public:
    EReadError() : EStreamError("Stream read error") {}
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
public:
    EWriteError() : EStreamError("Stream write error") {}
    using EStreamError::EStreamError;
};
class EFOpenError : public EStreamError {
public:
    explicit EFOpenError(const std::string& fileName);
};
class EFCreateError : public EStreamError {
public:
    explicit EFCreateError(const std::string& fileName);
};

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// A sequence of bytes with a position. Read and Write move as far as they can;
// the ...Buffer forms and the typed readers and writers throw when short.
class TStream {
public:
    virtual ~TStream() = default;

    virtual size_t Read(void* buffer, size_t count) = 0;
    virtual size_t Write(const void* buffer, size_t count) = 0;
    // Returns the new position; seeking before the start throws EStreamError.
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
    virtual int64_t Size() = 0;

    int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
    // Bytes between the position and the end (never negative).
    int64_t Remaining();

    void ReadBuffer(void* buffer, size_t count);
    void WriteBuffer(const void* buffer, size_t count);
    // Moves forward over count bytes, throwing EReadError when fewer are left.
    void Skip(size_t count);

    uint8_t ReadU8();
    uint16_t ReadU16LE();
    uint32_t ReadU32LE();
    int32_t ReadI32LE() { return static_cast<int32_t>(ReadU32LE()); }
    float ReadF32LE();
    // Into place, bit for bit (returning a float through the x87 stack would
    // quiet a signalling NaN).
    void ReadF32LE(float& value);
    // Reads count bytes after checking that the stream holds them, so that a
    // damaged count never reserves more memory than the stream has.
    std::string ReadBytes(size_t count);

    void WriteU8(uint8_t value) { WriteBuffer(&value, 1); }
    void WriteU16LE(uint16_t value);
    void WriteU32LE(uint32_t value);
    void WriteI32LE(int32_t value) { WriteU32LE(static_cast<uint32_t>(value)); }
    void WriteF32LE(const float& value);
    void WriteBytes(const std::string& bytes) { WriteBuffer(bytes.data(), bytes.size()); }
};

// A growable stream in memory.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<uint8_t> bytes) : FBytes(std::move(bytes)) {}
    TMemoryStream(const void* data, size_t size);

    size_t Read(void* buffer, size_t count) override;
    size_t Write(const void* buffer, size_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return static_cast<int64_t>(FBytes.size()); }

    uint8_t* Data() { return FBytes.data(); }
    const std::vector<uint8_t>& Bytes() const { return FBytes; }
    void Clear();

private:
    std::vector<uint8_t> FBytes;
    size_t FPosition = 0;
};

enum class TFileMode {
    fmOpenRead,  // an existing file, read only
    fmCreate     // a new file for writing; an existing one is replaced
};

// A buffered file. Opening throws EFOpenError, creating EFCreateError.
class TFileStream : public TStream {
public:
    TFileStream(const std::string& fileName, TFileMode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    size_t Read(void* buffer, size_t count) override;
    size_t Write(const void* buffer, size_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return FSize; }

    const std::string& FileName() const { return FFileName; }
    // Pushes everything written down to the disk; throws EWriteError.
    void Flush();
    // Closes the file, throwing EWriteError when the last bytes cannot be
    // written. The destructor closes quietly.
    void Close();

private:
    static constexpr size_t BufferBytes = 64 * 1024;
    bool MoveFileTo(int64_t position);
    size_t ReadFromFile(void* buffer, size_t count);
    // Writes the buffered bytes at their place in the file.
    bool WritePending();
    void Advance(size_t written);

    std::string FFileName;
    std::FILE* FFile = nullptr;
    bool FWriting = false;
    int64_t FPosition = 0;      // the stream's position
    int64_t FSize = 0;
    int64_t FFilePosition = 0;  // where the file itself stands
    // Read: bytes of the file from FBufferStart. Write: bytes not yet written,
    // which belong at FBufferStart.
    std::vector<uint8_t> FBuffer;
    int64_t FBufferStart = 0;
    size_t FBufferUsed = 0;
};

// Every byte of a file; throws EFOpenError when it cannot be opened and
// EReadError when it cannot be read to its end.
std::string ReadAllBytes(const std::string& path);
