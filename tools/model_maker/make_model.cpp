// make_model: writes the demo's model file from the drawing description.
//   make_model OUTPUT.PXQ DRAWING_FILE...
// The files are read in the order given; shapes and glyphs of earlier files
// serve the frames of later ones.
#include "description_parser.h"
#include "frame_builder.h"
#include "model_writer.h"
#include "tool_common.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_model OUTPUT.PXQ DRAWING_FILE...\n");
        return 2;
    }
    Description description;
    ToolError error;
    for (int i = 2; i < argc; ++i) {
        if (!parseDescriptionFile(argv[i], description, error)) {
            std::fprintf(stderr, "make_model: %s\n", describeError(error).c_str());
            return 1;
        }
    }
    std::vector<FrameSegments> frames;
    std::string text;
    if (!buildFrames(description, frames, error) || !formatModel(frames, text, error) ||
        !writeFileAtomically(argv[1], text, error)) {
        std::fprintf(stderr, "make_model: %s\n", describeError(error).c_str());
        return 1;
    }
    return 0;
}
