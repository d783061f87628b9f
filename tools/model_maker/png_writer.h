// png_writer.h - writes a Raster as an 8-bit RGB PNG, compressed with zlib.
#pragma once

#include "raster.h"

#include <string>

// On failure returns false and sets `error` to a message naming the file.
bool writePng(const std::string &path, const Raster &raster, std::string &error);
