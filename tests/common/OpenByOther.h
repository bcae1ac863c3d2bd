// Another program's handle on a file, without sharing it for deletion: the
// file cannot be replaced or deleted while the handle is held.
#pragma once
#include <windows.h>

#include <string>

class TOpenByOther {
public:
    explicit TOpenByOther(const std::string& path)
        : FHandle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~TOpenByOther()
    {
        if (Valid())
            CloseHandle(FHandle);
    }
    TOpenByOther(const TOpenByOther&) = delete;
    TOpenByOther& operator=(const TOpenByOther&) = delete;
    bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }

private:
    HANDLE FHandle;
};
