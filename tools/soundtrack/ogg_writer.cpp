// Encodes the soundtrack with libvorbisenc into Ogg pages held in memory, and
// writes them out in one go.
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace {

// The most frames handed to the encoder at once. The last block may be shorter: 2500 frames go in
// as 1024, 1024 and 452.
constexpr size_t BLOCK_FRAMES = 1024;

// A page's header and body lie in separate memory that belongs to libogg and is reused by later
// calls on the stream, so both are copied out at once, header first.
void appendPage(const ogg_page &page, std::string &out) {
    out.append(reinterpret_cast<const char *>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char *>(page.body), static_cast<size_t>(page.body_len));
}

// The libvorbis parts point at each other (dsp at info, block at dsp), so they are set up in that
// order, cleared in reverse, and must not be moved or copied in between.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
};

// Moves every finished packet into the stream and every full page to out.
void drainPackets(Encoder &enc, std::string &out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
        // With no packet passed here, the result goes through the bitrate manager, and
        // vorbis_bitrate_flushpacket hands it back below.
        vorbis_analysis(&enc.block, nullptr);
        vorbis_bitrate_addblock(&enc.block);
        while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) == 1) {
            ogg_stream_packetin(&enc.stream, &packet);
            // Gives a page only once enough data has gathered; the rest waits in the stream for
            // more packets or for the final flush.
            while (ogg_stream_pageout(&enc.stream, &page) != 0) {
                appendPage(page, out);
            }
        }
    }
}

// The whole Ogg Vorbis file in `out`; a fault of `path` when the encoder
// refuses the rate or the quality.
bool encode(const StereoBuffer &buffer, float quality, const std::string &path, std::string &out,
            ToolError &error) {
    Encoder enc;
    vorbis_info_init(&enc.info);
    if (vorbis_encode_init_vbr(&enc.info, 2, buffer.rate, quality) != 0) {
        // Only info has been set up at this point, so it is all there is to release.
        vorbis_info_clear(&enc.info);
        return fail(error, path, 0,
                    "the Vorbis encoder does not accept " + std::to_string(buffer.rate) +
                        " Hz stereo at this quality");
    }
    vorbis_comment_init(&enc.comment);
    // The tag travels in the comment header, so it must be added before the headers are made.
    vorbis_comment_add_tag(&enc.comment, "TITLE", "Quillmere");
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    ogg_stream_init(&enc.stream, OGG_SERIAL);

    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codebooks;
    // A decoder needs these three packets, in this order, before any audio.
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &commentHeader);
    ogg_stream_packetin(&enc.stream, &codebooks);
    ogg_page page;
    // Flushing, rather than waiting for full pages, makes the first audio packet start on a fresh
    // page, as Ogg Vorbis requires.
    while (ogg_stream_flush(&enc.stream, &page) != 0) {
        appendPage(page, out);
    }

    const size_t frames = buffer.left.size();
    for (size_t at = 0; at < frames; at += BLOCK_FRAMES) {
        const size_t count = std::min(BLOCK_FRAMES, frames - at);
        // The encoder lends one array per channel with room for count frames;
        // vorbis_analysis_wrote then tells it how many were filled.
        float **channels = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(count));
        std::memcpy(channels[0], buffer.left.data() + at, count * sizeof(float));
        // The frame count comes from the left channel, so the right one must be at least as long.
        std::memcpy(channels[1], buffer.right.data() + at, count * sizeof(float));
        vorbis_analysis_wrote(&enc.dsp, static_cast<int>(count));
        drainPackets(enc, out);
    }
    vorbis_analysis_wrote(&enc.dsp, 0); // end of stream
    drainPackets(enc, out);
    // The last page is seldom full, so it has to be forced out or the end of the track would be
    // lost.
    while (ogg_stream_flush(&enc.stream, &page) != 0) {
        appendPage(page, out);
    }

    ogg_stream_clear(&enc.stream);
    vorbis_block_clear(&enc.block);
    vorbis_dsp_clear(&enc.dsp);
    vorbis_comment_clear(&enc.comment);
    vorbis_info_clear(&enc.info);
    return true;
}

} // namespace

bool writeOggVorbis(const StereoBuffer &buffer, float quality, const std::string &path,
                    ToolError &error) {
    // The file is built in memory first, and && skips the write when encoding fails, so a refused
    // rate or quality leaves whatever is at path untouched.
    std::string bytes;
    return encode(buffer, quality, path, bytes, error) && writeFileAtomically(path, bytes, error);
}
