// png_writer.h - writes a Raster as an 8-bit RGB PNG, compressed with zlib.
#pragma once

#include "raster.h"
#include "tool_common.h"

#include <string>

// Writes the picture to `path` with writeFileAtomically, so `path` never holds
// a partial file. On failure returns false and fills `error`, naming `path`.
bool writePng(const std::string &path, const Raster &raster, ToolError &error);
