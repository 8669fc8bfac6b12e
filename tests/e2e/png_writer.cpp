/*
 * Builds a complete PNG file in memory from packed 8-bit RGB pixels, for the end-to-end tests.
 * EncodePng prefixes each scan line with a filter byte, and Deflate compresses the result as one
 * fixed-Huffman block. Deflate looks for repeats only at three distances: the previous byte, the
 * previous pixel and the same byte one row up. BitWriter packs the codes into bytes, and Adler32
 * and Crc32 add the zlib and chunk checksums. PutChunk frames the header, data and end chunks
 * after the signature.
 */
#include "png_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace e2e {
namespace {

constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 258;

// Base lengths and extra-bit counts for deflate length symbols 257 to 285; kDistBase and
// kDistExtra do the same for the 30 distance codes.
constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr size_t kMaxDistance = 32768;

// Deflate packs bits from the least significant end; Huffman codes go in
// most significant bit first.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    // Bits are ORed in above the used_ bits already held, so bytes come out least significant
    // first. used_ stays below 8 between calls, so a count of up to 32 fits in the 64-bit
    // accumulator.
    void Put(uint32_t bits, int count) {
        acc_ |= static_cast<uint64_t>(bits) << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(static_cast<uint8_t>(acc_ & 0xFF));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    void PutCode(uint32_t code, int length) {
        uint32_t reversed = 0;
        // Reverses the code's low length bits so that Put emits its most significant bit first.
        // For example, code 0b110 with length 3 becomes 0b011.
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        Put(reversed, length);
    }
    void Flush() {
        // The last partial byte is written with its unused high bits zero.
        if (used_ > 0) out_.push_back(static_cast<uint8_t>(acc_ & 0xFF));
        acc_ = 0;
        used_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t acc_ = 0;
    int used_ = 0;
};

void PutSymbol(BitWriter& bits, int symbol) {
    // Fixed Huffman table: literals 0 to 143 take 8-bit codes from 0x30, and 144 to 255 take 9-bit
    // codes. Symbols 256 to 279 take 7-bit codes from 0, and 280 to 287 take 8-bit codes from
    // 0xC0.
    if (symbol <= 143) bits.PutCode(0x30 + symbol, 8);
    else if (symbol <= 255) bits.PutCode(0x190 + symbol - 144, 9);
    else if (symbol <= 279) bits.PutCode(symbol - 256, 7);
    else bits.PutCode(0xC0 + symbol - 280, 8);
}

// Scans down from the last base to the largest base not above value. A length of 12 gives index 8
// (base 11), and 258 gives the last index.
template <size_t N>
size_t BucketOf(const std::array<uint16_t, N>& bases, size_t value) {
    size_t i = N - 1;
    while (bases[i] > value) --i;
    return i;
}

// Worked example: a length of 12 gives symbol 265 plus one extra bit of value 1. Distance codes
// are fixed 5-bit codes, and their extra bits follow.
void PutMatch(BitWriter& bits, size_t length, size_t distance) {
    size_t l = BucketOf(kLengthBase, length);
    PutSymbol(bits, 257 + static_cast<int>(l));
    bits.Put(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    size_t d = BucketOf(kDistBase, distance);
    bits.PutCode(static_cast<uint32_t>(d), 5);
    bits.Put(static_cast<uint32_t>(distance - kDistBase[d]), kDistExtra[d]);
}

size_t MatchLength(const std::vector<uint8_t>& data, size_t pos, size_t distance) {
    // Rejects distances that reach before the start of the data or beyond the deflate window. The
    // compared bytes may overlap the match itself, so distance 1 can extend a run.
    if (distance > pos || distance > kMaxDistance) return 0;
    size_t limit = std::min(kMaxMatch, data.size() - pos);
    size_t n = 0;
    while (n < limit && data[pos + n] == data[pos + n - distance]) ++n;
    return n;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data, size_t stride) {
    std::vector<uint8_t> out;
    BitWriter bits(out);
    bits.Put(1, 1);  // final block
    bits.Put(1, 2);  // fixed Huffman code
    // Distances 1, 3 and stride point at the previous byte, the previous pixel and the same byte
    // one scan line up. EncodePng passes the row length including the filter byte as stride.
    const size_t candidates[] = {1, 3, stride};
    size_t pos = 0;
    while (pos < data.size()) {
        size_t best = 0, bestDistance = 0;
        for (size_t distance : candidates) {
            size_t n = MatchLength(data, pos, distance);
            if (n > best) best = n, bestDistance = distance;
        }
        // Matches shorter than deflate's minimum of 3 are sent as a single literal, and the scan
        // advances one byte.
        if (best >= kMinMatch) {
            PutMatch(bits, best, bestDistance);
            pos += best;
        } else {
            PutSymbol(bits, data[pos++]);
        }
    }
    // The end-of-block symbol must follow the last match or literal before the bits are flushed.
    PutSymbol(bits, 256);
    bits.Flush();
    return out;
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        // Both sums are reduced modulo 65521 at every byte, so they never overflow. Empty data
        // gives 1.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The running value is inverted on entry and exit, so the result of one call can be passed
    // back as crc to continue over more bytes.
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& png, std::string_view type, const std::vector<uint8_t>& body) {
    PutBigEndian(png, static_cast<uint32_t>(body.size()));
    size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), body.begin(), body.end());
    // The CRC covers the chunk type and body but not the length field.
    PutBigEndian(png, Crc32(png.data() + start, png.size() - start));
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb) {
    const size_t row = static_cast<size_t>(width) * 3;
    // Returns an empty vector for non-positive sizes or a pixel buffer whose size is not
    // width*3*height.
    if (width <= 0 || height <= 0 || rgb.size() != row * static_cast<size_t>(height)) return {};

    // Every scan line starts with its filter type; 0 keeps the bytes as they are.
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + y * row, rgb.begin() + (y + 1) * row);
    }
    // zlib header bytes, then the deflate stream, then the Adler-32 checksum of the uncompressed
    // filtered data, written big-endian.
    std::vector<uint8_t> zlib = {0x78, 0x01};
    std::vector<uint8_t> deflated = Deflate(raw, row + 1);
    zlib.insert(zlib.end(), deflated.begin(), deflated.end());
    PutBigEndian(zlib, Adler32(raw));

    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace e2e
