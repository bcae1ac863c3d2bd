// stb_image's decode from memory, watching its reads: the one addition to stb.
#pragma once

// As stbi_load_from_memory; also sets readPastEnd when the decoder asked for
// bytes beyond `size`. stb fills such bytes with zeros and would otherwise
// report a truncated BMP or TGA as a good image.
unsigned char* StbLoadWatchingEnd(const unsigned char* data, int size, int* width, int* height, int* channels,
                                  int wantedChannels, bool& readPastEnd);
