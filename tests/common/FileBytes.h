// Whole files as bytes, for tests that compare what was saved.
#pragma once
#include <fstream>
#include <iterator>
#include <string>

// A whole file as bytes, and a file made of bytes.
inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
