#pragma once

#include "MusicStyle.h"

#include <string>
#include <string_view>

namespace Sfxgen {

// The moods of the game's music and which piece is written in which.
class StyleCatalogue {
public:
    // The style for a piece's file name: a known name gets its chosen style; any other name
    // is matched by the words in it ("jazz", "ambient", ...), and acoustic is the default.
    static MusicStyle styleFor(std::string_view pieceName);
    static MusicStyle byName(std::string_view styleName);
    static std::string styleNameFor(std::string_view pieceName);
};

}
