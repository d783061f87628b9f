// The PNG container: signature, IHDR, one IDAT of the zlib-compressed
// scanlines (each led by filter byte 0), IEND; every chunk with its CRC.
#include "png_writer.h"

#include <zlib.h>

#include <vector>

namespace {

// Most significant byte first, as PNG stores its integers: 300 is written as 0, 0, 1, 44.
void putBigEndian(std::vector<unsigned char> &out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xffu));
    }
}

void putChunk(std::vector<unsigned char> &out, const char type[5],
              const std::vector<unsigned char> &data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length before them, so its start is noted
    // here as an offset. A pointer could dangle once the inserts below reallocate the vector.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    putBigEndian(out, static_cast<uint32_t>(crc));
}

} // namespace

bool writePng(const std::string &path, const Raster &raster, ToolError &error) {
    // Only `pixels` is written; intensity still in `light` must be blended in by inkLight first.
    // Each row takes 1 + 3 * width bytes, so a 2 x 2 picture gives 14.
    std::vector<unsigned char> scanlines;
    for (int y = 0; y < raster.height; ++y) {
        scanlines.push_back(0);
        for (int x = 0; x < raster.width; ++x) {
            const Rgb &p =
                raster.pixels[static_cast<size_t>(y) * static_cast<size_t>(raster.width) +
                              static_cast<size_t>(x)];
            scanlines.push_back(p.r);
            scanlines.push_back(p.g);
            scanlines.push_back(p.b);
        }
    }
    // `packedSize` goes in as the buffer's capacity, which compressBound makes large enough for
    // the worst case, and comes back as the bytes used. Without the resize below, IDAT would carry
    // unused bytes after the zlib stream.
    uLongf packedSize = compressBound(static_cast<uLong>(scanlines.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, scanlines.data(),
                  static_cast<uLong>(scanlines.size()), Z_BEST_COMPRESSION) != Z_OK) {
        return fail(error, path, 0, "zlib could not compress the picture");
    }
    packed.resize(packedSize);

    std::vector<unsigned char> header;
    putBigEndian(header, static_cast<uint32_t>(raster.width));
    putBigEndian(header, static_cast<uint32_t>(raster.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, filters, no interlace

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});
    // Built from a range, the string keeps the zero bytes that occur throughout the file.
    return writeFileAtomically(path, std::string(file.begin(), file.end()), error);
}
