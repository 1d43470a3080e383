#include "engine/render/PngReader.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Larger pictures are SDL_image's to refuse or read.
constexpr uint32_t kLargestSide = 16384;
constexpr size_t kLargestPixels = size_t(1) << 26;
constexpr size_t kMostInflation = 1100;

uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

bool chunkIs(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

struct Header {
    uint32_t width = 0, height = 0;
    int channels = 0;  // 3 (RGB) or 4 (RGBA)
};

// The header when the picture is 8-bit RGB or RGBA, not interlaced, of a sensible size.
bool readHeader(const uint8_t* data, uint32_t length, Header& h) {
    if (length != 13) return false;
    h.width = bigEndian(data);
    h.height = bigEndian(data + 4);
    const uint8_t depth = data[8], colour = data[9], compression = data[10], filter = data[11], interlace = data[12];
    if (depth != 8 || (colour != 2 && colour != 6) || compression != 0 || filter != 0 || interlace != 0) return false;
    if (h.width == 0 || h.height == 0 || h.width > kLargestSide || h.height > kLargestSide) return false;
    if (size_t(h.width) * size_t(h.height) > kLargestPixels) return false;
    h.channels = colour == 6 ? 4 : 3;
    return true;
}

// The five PNG filters undone on one row, `bpp` bytes a pixel; `up` is the row above,
// already undone (zeros above the first). `out` may lie before `in` in the same bytes: every
// byte is read before anything is written over it.
int paethPredictor(int a, int b, int c) {
    int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

#if defined(__SSE2__)
__m128i loadPixel(const uint8_t* p) {
    int v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}
void storePixel(uint8_t* p, __m128i v) {
    int out = _mm_cvtsi128_si32(v);
    std::memcpy(p, &out, 4);
}
__m128i absolute16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }
__m128i choose(__m128i mask, __m128i yes, __m128i no) { return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no)); }

// Four bytes a pixel, each pixel's four channels side by side in one register.
void unfilterRgba(int type, const uint8_t* in, const uint8_t* up, uint8_t* out, size_t pixels) {
    const __m128i zero = _mm_setzero_si128();
    __m128i left = zero;
    switch (type) {
        case 1:
            for (size_t x = 0; x < pixels; ++x) {
                left = _mm_add_epi8(loadPixel(in + 4 * x), left);
                storePixel(out + 4 * x, left);
            }
            break;
        case 3:
            for (size_t x = 0; x < pixels; ++x) {
                __m128i above = loadPixel(up + 4 * x);
                // The average rounded down: the rounded-up average less the odd bit.
                __m128i mean = _mm_sub_epi8(_mm_avg_epu8(left, above), _mm_and_si128(_mm_xor_si128(left, above), _mm_set1_epi8(1)));
                left = _mm_add_epi8(loadPixel(in + 4 * x), mean);
                storePixel(out + 4 * x, left);
            }
            break;
        case 4: {
            // In 16-bit lanes, where the predictor's sums and differences fit.
            __m128i a = zero, c = zero;
            for (size_t x = 0; x < pixels; ++x) {
                __m128i b = _mm_unpacklo_epi8(loadPixel(up + 4 * x), zero);
                __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
                __m128i pc = absolute16(_mm_add_epi16(pa, pb));
                pa = absolute16(pa);
                pb = absolute16(pb);
                __m128i smallest = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
                __m128i predicted = choose(_mm_cmpeq_epi16(smallest, pa), a, choose(_mm_cmpeq_epi16(smallest, pb), b, c));
                __m128i value = _mm_unpacklo_epi8(_mm_add_epi8(loadPixel(in + 4 * x), _mm_packus_epi16(predicted, zero)), zero);
                storePixel(out + 4 * x, _mm_packus_epi16(value, zero));
                a = value;
                c = b;
            }
            break;
        }
    }
}
#endif

void unfilterRow(int type, const uint8_t* in, const uint8_t* up, uint8_t* out, size_t bytes, size_t bpp) {
    switch (type) {
        case 0: std::memmove(out, in, bytes); return;
        case 2:
            for (size_t i = 0; i < bytes; ++i) out[i] = uint8_t(in[i] + up[i]);
            return;
        default: break;
    }
#if defined(__SSE2__)
    if (bpp == 4) return unfilterRgba(type, in, up, out, bytes / 4);
#endif
    for (size_t i = 0; i < bytes; ++i) {
        const int a = i >= bpp ? out[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
        const int predicted = type == 1 ? a : type == 3 ? (a + b) / 2 : paethPredictor(a, b, c);
        out[i] = uint8_t(in[i] + predicted);
    }
}

}  // namespace

std::shared_ptr<Texture> PngReader::read(std::vector<uint8_t> file) {
    if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, sizeof kSignature) != 0) return nullptr;
    Header header;
    // The data chunks' contents are moved together at the start of the file's bytes, over
    // bytes already read.
    size_t compressedBytes = 0;
    bool headerSeen = false, dataEnded = false, ended = false;
    for (size_t at = sizeof kSignature; !ended;) {
        if (file.size() - at < 12) return nullptr;
        const uint32_t length = bigEndian(file.data() + at);
        if (length > file.size() - at - 12) return nullptr;
        const uint8_t* type = file.data() + at + 4;
        const uint8_t* data = type + 4;
        if (libdeflate_crc32(0, type, size_t(length) + 4) != bigEndian(data + length)) return nullptr;
        if (!headerSeen) {
            if (!chunkIs(type, "IHDR") || !readHeader(data, length, header)) return nullptr;
            headerSeen = true;
        } else if (chunkIs(type, "IDAT")) {
            // The image data is one run of chunks.
            if (dataEnded) return nullptr;
            std::memmove(file.data() + compressedBytes, data, length);
            compressedBytes += length;
        } else {
            if (compressedBytes > 0) dataEnded = true;
            if (chunkIs(type, "IEND")) {
                ended = true;
            } else if (chunkIs(type, "tRNS") || (!(type[0] & 0x20) && !chunkIs(type, "PLTE"))) {
                // Transparency by colour key, or a critical chunk this reader does not know.
                return nullptr;
            }
            // Ancillary chunks (gamma, text, ...) change no pixel that SDL_image reads either.
        }
        at += 12 + size_t(length);
    }
    if (compressedBytes == 0) return nullptr;

    const size_t bpp = size_t(header.channels), rowBytes = size_t(header.width) * bpp;
    const size_t filteredBytes = (rowBytes + 1) * header.height;
    // Deflate packs at most about 1032 bytes into one: a header claiming more pixels than its
    // data can hold allocates nothing here.
    if (filteredBytes / kMostInflation > compressedBytes) return nullptr;
    const size_t count = size_t(header.width) * header.height;
    // RGBA rows are inflated into the picture's own pixels (a row's filter byte more each) and
    // undone there, each row ending before the next row's data begins; RGB rows are inflated
    // apart and widened with opaque alpha.
    std::vector<Color32> pixels(bpp == 4 ? count + (header.height + 3) / 4 : count);
    std::vector<uint8_t> apart(bpp == 4 ? 0 : filteredBytes);
    auto* bytes = reinterpret_cast<uint8_t*>(pixels.data());
    uint8_t* filtered = bpp == 4 ? bytes : apart.data();
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return nullptr;
    size_t got = 0;
    libdeflate_result result = libdeflate_zlib_decompress(inflater, file.data(), compressedBytes, filtered, filteredBytes, &got);
    libdeflate_free_decompressor(inflater);
    if (result != LIBDEFLATE_SUCCESS || got != filteredBytes) return nullptr;

    std::vector<uint8_t> rows(bpp == 4 ? 0 : 2 * rowBytes, 0);
    const std::vector<uint8_t> zeros(bpp == 4 ? rowBytes : 0, 0);
    for (uint32_t y = 0; y < header.height; ++y) {
        const uint8_t* in = filtered + size_t(y) * (rowBytes + 1);
        const int type = in[0];
        if (type > 4) return nullptr;
        uint8_t* out = bpp == 4 ? bytes + size_t(y) * rowBytes : rows.data() + (y % 2) * rowBytes;
        const uint8_t* up = bpp == 4 ? (y ? out - rowBytes : zeros.data()) : rows.data() + ((y + 1) % 2) * rowBytes;
        unfilterRow(type, in + 1, up, out, rowBytes, bpp);
        if (bpp == 3) {
            uint8_t* rgba = bytes + size_t(y) * size_t(header.width) * 4;
            for (uint32_t x = 0; x < header.width; ++x) {
                std::memcpy(rgba + 4 * x, out + 3 * x, 3);
                rgba[4 * x + 3] = 255;
            }
        }
    }
    pixels.resize(count);
    return Texture::fromPixels(int(header.width), int(header.height), std::move(pixels));
}

}  // namespace engine
