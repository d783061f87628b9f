/*
 * Feeds float samples through libvorbis, packs the resulting packets into Ogg pages and writes
 * them to a temporary file that is then renamed over the target. encode sets up the library state,
 * sends the headers, then passes the audio in small blocks, calling drainPackets after each so
 * that finished packets do not pile up. A failure comes back as false to writeOggVorbis, which
 * closes the file and removes it.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kBlockFrames = 1024;

// A short write counts as failure. Since stdio buffers the data, a full disk may show up only at a
// later page or at fclose.
bool writePage(const ogg_page &page, FILE *out) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out) ==
               static_cast<size_t>(page.body_len);
}

// The library states refer to one another by address (dsp to info, block to dsp), so an Encoder
// must stay where it was initialised and not be copied.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
};

// Moves every finished packet into the stream and every full page to out.
bool drainPackets(Encoder *enc, FILE *out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&enc->dsp, &enc->block) == 1) {
        // With no packet passed in, the block goes through the bitrate manager, which hands out
        // the packets in the loop below.
        vorbis_analysis(&enc->block, nullptr);
        vorbis_bitrate_addblock(&enc->block);
        while (vorbis_bitrate_flushpacket(&enc->dsp, &packet) == 1) {
            ogg_stream_packetin(&enc->stream, &packet);
            // Gives out a page only once enough data has gathered; the remainder waits in the
            // stream for later packets or the final flush.
            while (ogg_stream_pageout(&enc->stream, &page) != 0)
                if (!writePage(page, out))
                    return false;
        }
    }
    return true;
}

bool encode(const StereoBuffer &buffer, float quality, FILE *out, std::string *error) {
    Encoder enc;
    vorbis_info_init(&enc.info);
    if (vorbis_encode_init_vbr(&enc.info, 2, buffer.rate, quality) != 0) {
        // Only info has been initialised at this point, so it is the only state to clear.
        vorbis_info_clear(&enc.info);
        *error = "the Vorbis encoder does not accept " + std::to_string(buffer.rate) +
                 " Hz stereo at this quality";
        return false;
    }
    vorbis_comment_init(&enc.comment);
    vorbis_comment_add_tag(&enc.comment, "TITLE", "Quillmere");
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    ogg_stream_init(&enc.stream, kOggSerial);

    bool ok = true;
    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &commentHeader);
    ogg_stream_packetin(&enc.stream, &codebooks);
    ogg_page page;
    // Flushing forces the headers out even on a part-filled page, because the Vorbis mapping needs
    // audio to begin on a fresh page.
    while (ok && ogg_stream_flush(&enc.stream, &page) != 0)
        ok = writePage(page, out);

    const size_t frames = buffer.left.size();
    for (size_t at = 0; ok && at < frames; at += kBlockFrames) {
        // The last block may be short: 2500 frames go in as 1024, 1024 and 452. The right channel
        // must be as long as the left, whose length sets the count.
        const size_t count = std::min(kBlockFrames, frames - at);
        float **channels = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(count));
        std::memcpy(channels[0], buffer.left.data() + at, count * sizeof(float));
        std::memcpy(channels[1], buffer.right.data() + at, count * sizeof(float));
        vorbis_analysis_wrote(&enc.dsp, static_cast<int>(count));
        ok = drainPackets(&enc, out);
    }
    if (ok) {
        // Writing zero frames makes the encoder release the samples it still holds and mark the
        // last packet as the end of the stream.
        vorbis_analysis_wrote(&enc.dsp, 0); // end of stream
        ok = drainPackets(&enc, out);
    }
    while (ok && ogg_stream_flush(&enc.stream, &page) != 0)
        ok = writePage(page, out);
    if (!ok)
        *error = std::string("write failed: ") + std::strerror(errno);

    // Cleared in the reverse order of setup, on success and on write failure alike.
    ogg_stream_clear(&enc.stream);
    vorbis_block_clear(&enc.block);
    vorbis_dsp_clear(&enc.dsp);
    vorbis_comment_clear(&enc.comment);
    vorbis_info_clear(&enc.info);
    return ok;
}

} // namespace

bool writeOggVorbis(const StereoBuffer &buffer, float quality, const std::string &path,
                    std::string *error) {
    // Being in the target's own directory keeps the rename within one file system. mkstemp
    // replaces the six X's in place, so the string then holds the real name.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        *error =
            std::string("cannot create a temporary file in its directory: ") + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; give it the usual permissions.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // permissions 0644.
    umask(mask);
    fchmod(fd, static_cast<mode_t>(0666 & ~mask));
    FILE *out = fdopen(fd, "wb");
    if (out == nullptr) {
        *error = "cannot open " + temporary + ": " + std::strerror(errno);
        // fdopen did not take over the descriptor, so it is closed here; after success fclose does
        // that.
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    bool ok = encode(buffer, quality, out, error);
    // The file is closed even when encoding failed, but testing ok keeps the first error message.
    // Closing writes out buffered data, so it must succeed before the rename.
    if (std::fclose(out) != 0 && ok) {
        *error = "cannot finish " + temporary + ": " + std::strerror(errno);
        ok = false;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = "cannot rename " + temporary + " into place: " + std::strerror(errno);
        ok = false;
    }
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}
