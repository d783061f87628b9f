// Encodes a stereo buffer as an Ogg Vorbis file.
#pragma once

#include "audio_buffer.h"

#include <string>

// The Ogg stream's serial number: fixed, so that the same samples always give
// the same bytes.
constexpr int kOggSerial = 0x51756c6d;

// Encodes the buffer (quality from -0.1 to 1, libvorbisenc's VBR scale) and
// writes it to path. The file is written under a temporary name beside path
// and renamed into place only when complete, so path never holds a partial
// file. Returns false with a description in *error when anything fails.
bool writeOggVorbis(const StereoBuffer &buffer, float quality, const std::string &path,
                    std::string *error);
