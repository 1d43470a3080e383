#pragma once
#include "Canvas.h"

namespace Picgen {

// Small bitmaps the game blends or tints: the mosaic block outline and the Sames card emblems.
class PartsPainter {
public:
    // One mosaic block (100 x 100, the block size of both orientations): clear inside, a paper
    // edge with an ink line, opaque where drawn so the blend keeps the block solid.
    static Canvas blockOverlay();
    // Emblem `index` 1..4 (sun, wave, flower, moon), white on transparent; the card's colour
    // shows around it.
    static Canvas samesEmblem(int index);
};

}  // namespace Picgen
