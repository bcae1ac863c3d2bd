// The one compiled copy of stb_image: BMP, TGA, JPEG and PNG only, on the
// zero-filling allocator. Sizes are checked by the caller, before decoding.
// On 32-bit MinGW stb turns its SSE2 paths off unless told that the stack is
// realigned (this file is built with -msse2 -mstackrealign there); JPEG decodes
// 1.2 to 1.3 times as fast with them (bench/README.md).
#include "vsimg/ZeroedAlloc.h"

#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MALLOC(size) ZeroedMalloc(size)
#define STBI_REALLOC(block, size) ZeroedRealloc(block, size)
#define STBI_FREE(block) ZeroedFree(block)
#ifdef __MINGW32__
#define STBI_MINGW_ENABLE_SSE2
#endif
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "vsimg/StbImage.h"

namespace {

// The context reads the caller's bytes in place, as stb's memory decode does,
// but claims to come from callbacks: stb then calls back only when it runs
// out, which is exactly a read past the end. Skips past the end are not damage
// (a BMP may omit its last row's padding). This builds on stb's own context
// and loader (stbi__context, stbi__start_mem, stbi__load_and_postprocess_8bit),
// which this file compiles; they are those of Debian's stb_image 2.27.
int ReadPastEnd(void* user, char*, int)
{
    *static_cast<bool*>(user) = true;
    return 0;
}

void SkipPastEnd(void*, int) {}

int AtEnd(void*)
{
    return 1;
}

const stbi_io_callbacks EndWatch = {ReadPastEnd, SkipPastEnd, AtEnd};

}

unsigned char* StbLoadWatchingEnd(const unsigned char* data, int size, int* width, int* height, int* channels,
                                  int wantedChannels, bool& readPastEnd)
{
    readPastEnd = false;
    stbi__context context;
    stbi__start_mem(&context, data, size);
    context.io = EndWatch;
    context.io_user_data = &readPastEnd;
    context.buflen = sizeof(context.buffer_start);
    context.read_from_callbacks = 1;
    return stbi__load_and_postprocess_8bit(&context, width, height, channels, wantedChannels);
}
