// The one compiled copy of stb_image: BMP, TGA, JPEG and PNG only, on the
// zero-filling allocator. Sizes are checked by the caller, before decoding.
// On 32-bit MinGW stb turns its SSE2 paths off unless told that the stack is
// realigned (this file is built with -msse2 -mstackrealign there); JPEG decodes
// about twice as fast with them.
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
