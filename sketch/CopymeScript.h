#pragma once
#include "sketch/Processing.h"

namespace Brakken {

// The starting point of a new sketch: copy it, rename it, fill in setup and draw.
class CopymeScript : public Processing {
protected:
    void setup() override {}
    void draw() override {}
};

}  // namespace Brakken
