#pragma once

namespace Orrin {

// One tile of the "colors" row: where it is drawn, the place it belongs to now and its step
// of the gradient. The row is solved when every tile's place is its step.
struct ColorsTile {
    float x = 0, y = 0;
    int index = 0;
    int value = 0;
};

}  // namespace Orrin
