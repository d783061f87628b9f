// make_soundtrack: synthesises a soundtrack and writes it as Ogg Vorbis.
//
//   make_soundtrack [--rate 22050|44100] --length-ms N OUT.ogg
//       a short track of N milliseconds (a simple groove), for tests
//   make_soundtrack [--rate 22050|44100] --score FILE OUT.ogg
//       renders the score in FILE
#include "ogg_writer.h"
#include "render_score.h"
#include "score_parser.h"
#include "test_track.h"
#include "tool_common.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The demo plays its music at 22050 Hz, so by default the track is made at
// that rate: nothing is lost, and rendering takes half the time.
constexpr int DEFAULT_RATE = 22050;
// On libvorbisenc's VBR scale, which runs from -0.1 to 1: the encoder aims at a steady quality and
// lets the bitrate follow the sound.
constexpr float VORBIS_QUALITY = 0.4f;

// The parsed command line. The paths point into argv, which lasts as long as main, so no text is
// copied. Zero can stand for a missing length because parseLengthMs refuses 0.
struct Options {
    int rate = DEFAULT_RATE;
    uint32_t lengthMs = 0; // 0: no --length-ms given
    const char *scorePath = nullptr;
    const char *outPath = nullptr;
};

void printUsage() {
    std::fprintf(stderr, "usage: make_soundtrack [--rate 22050|44100] --length-ms N OUT.ogg\n"
                         "       make_soundtrack [--rate 22050|44100] --score FILE OUT.ogg\n");
}

// Prints the fault and the usage text, then returns false in every case, so that parseOptions can
// report and give up in one return statement.
bool usageError(const std::string &message) {
    std::fprintf(stderr, "make_soundtrack: %s\n", message.c_str());
    printUsage();
    return false;
}

// A length in milliseconds: a whole number from 1 to MAX_LENGTH_MS.
bool parseLengthMs(const char *text, uint32_t &lengthMs) {
    uint32_t value = 0;
    // lengthMs is written only once all the tests have passed, so a refused value leaves the
    // caller's number alone.
    if (!parseWholeNumber(text, value) || value == 0 || value > MAX_LENGTH_MS) {
        return false;
    }
    lengthMs = value;
    return true;
}

// Options and the output file may come in any order, and an option given again replaces its
// earlier value. On false the reason has already been printed, and options may be partly filled.
bool parseOptions(int argc, char **argv, Options &options) {
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        const bool takesValue = std::strcmp(arg, "--rate") == 0 ||
                                std::strcmp(arg, "--length-ms") == 0 ||
                                std::strcmp(arg, "--score") == 0;
        if (takesValue) {
            if (i + 1 >= argc) {
                return usageError(std::string(arg) + " needs a value");
            }
            // Stepping i here keeps the loop from reading the value again as the output file.
            const char *value = argv[++i];
            if (std::strcmp(arg, "--rate") == 0) {
                // The rate is compared as text, so just these two spellings pass; "022050" is
                // refused.
                if (std::strcmp(value, "22050") == 0) {
                    options.rate = 22050;
                } else if (std::strcmp(value, "44100") == 0) {
                    options.rate = 44100;
                } else {
                    return usageError(std::string("--rate must be 22050 or 44100, not '") + value +
                                      "'");
                }
            } else if (std::strcmp(arg, "--length-ms") == 0) {
                if (!parseLengthMs(value, options.lengthMs)) {
                    return usageError("--length-ms must be a whole number of milliseconds from 1 "
                                      "to " +
                                      std::to_string(MAX_LENGTH_MS) + ", not '" + value + "'");
                }
            } else {
                // takesValue admits three options, so what is left here is --score.
                options.scorePath = value;
            }
        } else if (arg[0] == '-' && arg[1] != '\0') {
            return usageError(std::string("unknown option '") + arg + "'");
        } else if (options.outPath != nullptr) {
            return usageError(std::string("more than one output file ('") + options.outPath +
                              "', '" + arg + "')");
        } else {
            // A lone "-" also ends up here, as a path rather than an option.
            options.outPath = arg;
        }
    }
    // Exactly one source is needed. The two sides are equal when both are given (false == false)
    // or neither is (true == true). With --length-ms 5000 alone they are false and true, so the
    // check passes.
    if ((options.lengthMs == 0) == (options.scorePath == nullptr)) {
        return usageError("give either --length-ms or --score");
    }
    if (options.outPath == nullptr) {
        return usageError("no output file given");
    }
    return true;
}

// Fills score from whichever source parseOptions let through. On false the message has already
// been printed, so main just exits.
bool loadScore(const Options &options, Score &score) {
    if (options.lengthMs != 0) {
        score = makeTestTrackScore(options.lengthMs);
        return true;
    }
    ToolError error;
    if (parseScoreFile(options.scorePath, score, error)) {
        return true;
    }
    if (error.line == 0) {
        std::fprintf(stderr, "make_soundtrack: score %s: %s\n", options.scorePath,
                     error.message.c_str());
    } else {
        std::fprintf(stderr, "make_soundtrack: score %s, line %d: %s\n", options.scorePath,
                     error.line, error.message.c_str());
    }
    return false;
}

} // namespace

// Exit status: 2 for a bad command line, 1 when the score cannot be loaded or the output cannot be
// written, 0 on success.
int main(int argc, char **argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        return 2;
    }
    Score score;
    if (!loadScore(options, score)) {
        return 1;
    }
    const StereoBuffer buffer = renderScore(score, options.rate);
    ToolError error;
    if (!writeOggVorbis(buffer, VORBIS_QUALITY, options.outPath, error)) {
        std::fprintf(stderr, "make_soundtrack: cannot write %s: %s\n", options.outPath,
                     error.message.c_str());
        return 1;
    }
    return 0;
}
