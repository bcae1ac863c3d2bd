// Native builds have no image library: tools and tests run without images.
#include "ui/imaging/ImageLibrary.h"

TImageLibrary& DefaultImageLibrary()
{
    static TMissingImageLibrary missing;
    return missing;
}
