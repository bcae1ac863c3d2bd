// A fixed-size text of at most Capacity characters held as a length byte and
// Capacity character bytes, as page records store it. An assignment keeps the
// first Capacity characters and leaves the bytes past the new length alone.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

template <size_t Capacity>
class TShortString {
    static_assert(Capacity <= 255);

public:
    static constexpr size_t ByteSize = Capacity + 1;

    TShortString() = default;
    TShortString(const std::string& text) { *this = text; }
    TShortString& operator=(const std::string& text)
    {
        size_t n = text.size() < Capacity ? text.size() : Capacity;
        std::memcpy(FBytes + 1, text.data(), n);
        FBytes[0] = static_cast<uint8_t>(n);
        return *this;
    }

    std::string Str() const { return std::string(reinterpret_cast<const char*>(FBytes + 1), FBytes[0]); }
    operator std::string() const { return Str(); }
    size_t Length() const { return FBytes[0]; }
    bool operator==(const std::string& text) const { return Str() == text; }

    // The length byte and every character byte, exactly as held.
    const uint8_t* Bytes() const { return FBytes; }
    uint8_t* Bytes() { return FBytes; }

private:
    uint8_t FBytes[ByteSize] = {};
};
