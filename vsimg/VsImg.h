// The image library VSIMG32L.DLL as the module calls it: load an image file,
// ask its size, draw it scaled into a device context, release it. C calling
// convention, undecorated names; window and device-context handles are passed
// as plain pointers so that this header stays free of <windows.h>.
#pragma once
#include <cstdint>

extern "C" {

typedef int32_t vimgHANDLE;  // an image, positive; 0 is never a valid image

// The error values vimg_loadimg stores; the module only tells 0 from the rest.
enum {
    vimgOK = 0,
    vimgBAD_ARGUMENT = 1,   // a null pointer where an address or a path belongs
    vimgCANNOT_OPEN = 2,    // the file is missing or cannot be opened
    vimgCANNOT_READ = 3,    // reading the file failed, or it is larger than any image could be
    vimgUNKNOWN_FORMAT = 4, // not a BMP, TGA, JPEG or PNG file
    vimgTOO_LARGE = 5,      // wider or higher than 16384 pixels, or above 64 megapixels
    vimgCORRUPT = 6,        // damaged or truncated image data
    vimgOUT_OF_MEMORY = 7,
    vimgBAD_HANDLE = 8,     // no image has this handle (never loaded or already freed)
    vimgDRAW_FAILED = 9,
};

// Loads and decodes the image file `path` (8-bit characters). `flags` is
// reserved: the module passes 0 and the library does not read it. Sets *error
// to one of the values above and returns the image's handle, or 0 when *error
// is not vimgOK.
vimgHANDLE vimg_loadimg(const char* path, int32_t flags, int32_t* error);

// Fills the image's width and height in pixels and, in *sourceBits, the bits per
// pixel of the file's own colour layout (8 grey, 16 grey with alpha, 24 colour,
// 32 colour with alpha; twice that for 16-bit PNG channels). An unknown handle
// gives 0 for all three. Returns an error value.
int32_t vimg_bitmap_info(vimgHANDLE image, uint16_t* width, uint16_t* height, uint32_t* sourceBits);

// Draws the whole image scaled into the rectangle (x, y, width, height) of the
// device context `dc` with halftone stretching; nothing outside the rectangle is
// touched and an empty rectangle draws nothing. `window` (the caller's window) is
// not needed for drawing; `reserved1` and `reserved2` are always -1. Returns an
// error value.
int32_t vimg_display(vimgHANDLE image, void* window, void* dc, int32_t x, int32_t y, int32_t width,
                     int32_t height, int32_t reserved1, int32_t reserved2);

// Releases the image; an unknown or already released handle is ignored.
void vimg_free_image(vimgHANDLE image);

}
