// PNG files of screen pictures: 4-bit indexed colour with the 16 PC colours
// as the palette, compressed with zlib.
#pragma once

#include <string>

#include "screen_image.h"

namespace pictures {

// The file's bytes.
std::string EncodePng(const Image& image);
// Writes them to `path`; false (with the reason on stderr) when it cannot.
bool WritePng(const std::string& path, const Image& image);

}  // namespace pictures
