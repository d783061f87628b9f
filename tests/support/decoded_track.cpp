// Decodes Ogg Vorbis files for the tests and measures their levels and bands.
#include "decoded_track.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

// On a decoding error partway through, the samples read so far stay in left and right while ok
// stays false, so check ok before measuring.
DecodedTrack decodeTrack(const std::string &path) {
    DecodedTrack track;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        track.error = "libvorbisfile cannot open " + path;
        return track;
    }
    const vorbis_info *info = ov_info(&file, -1);
    track.rate = info->rate;
    track.channels = info->channels;
    track.frames = static_cast<long long>(ov_pcm_total(&file, -1));
    int section = 0;
    for (;;) {
        float **pcm = nullptr;
        // One call may return fewer than 4096 frames, so only zero ends the loop; a negative value
        // is an error. The library owns the buffers behind pcm, hence the copy below.
        const long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            track.error = "decoding error in " + path;
            ov_clear(&file);
            return track;
        }
        // A mono stream feeds pcm[0] to both sides, keeping left and right equal in length; the
        // measuring functions bound their index by left alone.
        track.left.insert(track.left.end(), pcm[0], pcm[0] + got);
        track.right.insert(track.right.end(), pcm[track.channels > 1 ? 1 : 0],
                           pcm[track.channels > 1 ? 1 : 0] + got);
    }
    ov_clear(&file);
    track.ok = true;
    return track;
}

namespace {

// The input is already squared, hence 10 rather than 20: 0.25 gives about -6.02 dB. The fixed
// floor keeps log10 away from zero.
double toDb(double meanSquare) {
    return meanSquare > 0.0 ? 10.0 * std::log10(meanSquare) : -200.0;
}

size_t clampEnd(const DecodedTrack &track, size_t end) {
    return std::min(end, track.left.size());
}

} // namespace

double rmsDb(const DecodedTrack &track, size_t begin, size_t end) {
    end = clampEnd(track, end);
    if (begin >= end) {
        return -200.0;
    }
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i) {
        sum += double(track.left[i]) * track.left[i] + double(track.right[i]) * track.right[i];
    }
    // The 2.0 averages over both channels, so a constant 1.0 on the left with a silent right gives
    // 0.5, about -3.01 dB.
    return toDb(sum / (2.0 * double(end - begin)));
}

float peakOf(const DecodedTrack &track) {
    float peak = 0.0f;
    for (float v : track.left) {
        peak = std::max(peak, std::fabs(v));
    }
    for (float v : track.right) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

BandLevels bandLevels(const DecodedTrack &track, size_t begin, size_t end) {
    end = clampEnd(track, end);
    // One-pole low-pass coefficients for the band edges.
    auto coefficient = [&](double hz) {
        // At 44100 Hz, 150 Hz gives about 0.0211, the share of the remaining gap the filter closes
        // per sample.
        return 1.0 - std::exp(-2.0 * 3.141592653589793 * hz / double(track.rate));
    };
    const double a150 = coefficient(150.0);
    const double a2000 = coefficient(2000.0);
    const double a4000 = coefficient(4000.0);
    // The filters start from zero at begin, not from earlier audio, so a very short range is
    // coloured by their settling.
    double lp150 = 0.0, lp150b = 0.0, lp2000 = 0.0, lp4000 = 0.0;
    double low = 0.0, mid = 0.0, high = 0.0;
    for (size_t i = begin; i < end; ++i) {
        const double x = 0.5 * (double(track.left[i]) + double(track.right[i]));
        lp150 += a150 * (x - lp150);
        lp150b += a150 * (lp150 - lp150b); // two poles for a steeper low band
        lp2000 += a2000 * (x - lp2000);
        lp4000 += a4000 * (x - lp4000);
        // Subtracting two low-passes leaves what lies between their edges.
        const double bandMid = lp2000 - lp150;
        const double bandHigh = x - lp4000;
        low += lp150b * lp150b;
        mid += bandMid * bandMid;
        high += bandHigh * bandHigh;
    }
    // An empty range divides zero sums by 1, giving -200 in all three bands instead of NaN.
    const double n = end > begin ? double(end - begin) : 1.0;
    return {toDb(low / n), toDb(mid / n), toDb(high / n)};
}

std::string readFileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
