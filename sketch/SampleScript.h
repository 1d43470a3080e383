#pragma once
#include <vector>

#include "sketch/Processing.h"

namespace BrakkenSample {

// The framework's example: a hopping rabbit that the pointer or the arrow keys move, and a
// bullet it fires upwards again and again.
class SampleScript : public Brakken::Processing {
public:
    std::vector<Brakken::PImage> sprites;
    float x = 300, y = 200;
    float dx = 0, dy = 0;
    float b_x = 300, b_y = 200;

protected:
    void setup() override;
    void draw() override;
    void mousePressed() override;
    void keyPressed() override;
    void keyReleased() override;
};

}  // namespace BrakkenSample
