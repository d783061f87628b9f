// ogg_writer.h - encodes a stereo buffer as an Ogg Vorbis file.
#pragma once

#include "audio_buffer.h"
#include "tool_common.h"

#include <string>

// The Ogg stream's serial number: fixed, so that the same samples always give
// the same bytes.
constexpr int OGG_SERIAL = 0x51756c6d;

// Encodes the buffer (quality from -0.1 to 1, libvorbisenc's VBR scale) and
// writes it to `path` with writeFileAtomically, so `path` never holds a
// partial file. On failure returns false and fills `error`, naming `path`.
bool writeOggVorbis(const StereoBuffer &buffer, float quality, const std::string &path,
                    ToolError &error);
