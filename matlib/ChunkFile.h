// The outer frame of the host's chunked files: the 32-byte file header, the
// 20-byte chunk headers, counted strings and the end chunk that closes a
// written file. What the chunks hold belongs to the derived file classes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "rtl/Streams.h"

// Strings longer than this are never written and never read: a stored length
// above it marks the file as damaged.
constexpr size_t MaxChunkStringLength = 1023;
constexpr int ChunkFileHeaderSize = 32;
constexpr int ChunkHeaderSize = 20;

class TTfChunkFile {
public:
    explicit TTfChunkFile(const std::string& fileName);
    // Writes the end chunk when the file was created for writing and has not
    // been finished; errors are swallowed here, Finish reports them.
    virtual ~TTfChunkFile();
    TTfChunkFile(const TTfChunkFile&) = delete;
    TTfChunkFile& operator=(const TTfChunkFile&) = delete;

    // Opens the file read-only behind the header, which is not checked.
    void OpenForRead();
    // The same over a stream the caller owns (bytes in memory).
    void OpenForRead(TStream& stream);
    // Creates (or replaces) the file and writes the header.
    void CreateForWrite();
    // The same into a stream the caller owns (the temporary file of a safe save).
    void CreateForWrite(TStream& stream);
    // Writes the end chunk now and lets go of the stream, so that a failure
    // reaches the caller. Closing an owned file is part of it.
    void Finish();

    void WriteChunkHeader(const char identifier[4], uint16_t minorVersion);
    // Writes at most the first MaxChunkStringLength bytes.
    void WriteString(const std::string& text);
    // The stored bytes up to the first zero byte among them. A stored length
    // above MaxChunkStringLength, or more than the stream holds, raises
    // EReadError.
    std::string ReadString();
    // Whether a proper end chunk closes the file at position, the byte after
    // the last material read: reading then stopped at the file's true end,
    // not at damage. Moves the read position.
    bool EndChunkAt(int64_t position);

    TStream& Stream() { return *FStream; }

    std::string FFileName;
    TStream* FStream = nullptr;  // the owned file or a borrowed stream; nullptr until opened
    bool FWriting = false;

private:
    static void WriteChunkHeader(TStream& stream, const char identifier[4], uint16_t minorVersion,
                                 uint32_t dataLength);
    static void WriteEndChunk(TStream& stream);
    std::unique_ptr<TFileStream> FOwnedStream;
};
