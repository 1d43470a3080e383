// libFuzzer target for the engine's PNG reader: any bytes give a picture of the size their
// header states, or nothing (left to SDL_image), and never a crash or a read past the input.
// Most inputs have their chunks' checksums set right first, so that mutations reach the
// inflating and the filters instead of stopping at the first checksum.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/PngReader.h"
#include "engine/render/Texture.h"

namespace {

uint32_t crc32(const uint8_t* data, size_t size) {
    static uint32_t table[256];
    if (!table[1])
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

void fixChecksums(std::vector<uint8_t>& file) {
    for (size_t at = 8; file.size() >= at + 12;) {
        size_t length = bigEndian(file.data() + at);
        if (length > file.size() - at - 12) return;
        uint32_t crc = crc32(file.data() + at + 4, length + 4);
        uint8_t* out = file.data() + at + 8 + length;
        for (int i = 0; i < 4; ++i) out[i] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    if (size > 0 && data[size - 1] % 8 != 0) fixChecksums(file);
    auto picture = engine::PngReader::read(file);
    if (!picture) return 0;
    // A picture read has the size of the header's width and height (bytes 16 to 23).
    if (size < 24 || uint32_t(picture->width()) != bigEndian(file.data() + 16) || uint32_t(picture->height()) != bigEndian(file.data() + 20))
        __builtin_trap();
    volatile uint32_t sum = 0;
    for (int i = 0, n = picture->width() * picture->height(); i < n; ++i) sum = sum + picture->data()[i].a;
    return 0;
}
