// libFuzzer target for the import of a picture of the player's own: any file the player drops
// is judged by its content and header before it is decoded, and nothing may crash the
// decoders, make them allocate past what the file can hold, or give a picture of another size
// than the one asked for. The first byte chooses the cut; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <SDL.h>

#include "engine/render/PictureImport.h"
#include "engine/render/Texture.h"

namespace {
// The decoders read a file by its path, as the game hands them the player's file.
std::filesystem::path scratch() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quillory-import-fuzz-" + std::to_string(getpid()));
    return file;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetError("%s", std::string(4096, '-').c_str());
    SDL_ClearError();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const float shift = float(int(data[0]) - 128) / 128.f;
    if (FILE* f = std::fopen(scratch().c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    }
    std::string error;
    engine::PictureImport::Refusal refusal = engine::PictureImport::Refusal::None;
    auto picture = engine::PictureImport::load(scratch(), 600, 400, shift, &error, engine::PictureImport::MAX_PIXELS, &refusal);
    if (picture && (picture->width() != 600 || picture->height() != 400)) __builtin_trap();
    if (!picture && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
