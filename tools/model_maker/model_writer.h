// model_writer.h - writes frames as a model file of M, F and V records.
#pragma once

#include "drawing.h"

#include <string>
#include <vector>

// The model file's text: a comment naming the generator, the M record (frame
// count one above the highest index, header value 0), and for each frame in
// ascending index a caption comment, its F record and one V record per
// segment. Coordinates carry at most two decimals; the text is the same for
// the same frames on every run and machine.
std::string formatModel(const std::vector<FrameSegments> &frames);
