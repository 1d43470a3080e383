/*
 * Turns a seed into a puzzle stage and maps the 24 places to squares on the screen. makeStage
 * draws a picture index, a music index and a mixed numberList, where the position is the place and
 * the value is the piece shown there. change swaps two entries, and isClear holds once each value
 * equals its position. placeAt is built on placeX, placeY and placeSize, so hit testing follows
 * the same layout as drawing.
 */
#include "minigames/ArtsLogic.h"

#include <algorithm>
#include <utility>

#include "sketch/Processing.h"

namespace Orrin {

using Brakken::Processing;

const std::vector<std::string>& ArtsLogic::pictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        auto two = [](int i) { return std::string(i < 10 ? "0" : "") + std::to_string(i); };
        for (int i = 0; i <= 20; ++i) list.push_back("landscape_" + two(i));
        for (int i = 0; i <= 4; ++i) list.push_back("fantasy_" + two(i));
        // With this repeat the list has 34 names, indices 0 to 33, which the draw in makeStage
        // relies on. The name stands at 25 and 26, so it comes up about twice as often as its
        // neighbours.
        list.push_back("fantasy_04");
        list.push_back("animal_00");
        list.push_back("animal_01");
        for (int i = 0; i <= 3; ++i) list.push_back("still_" + two(i));
        list.push_back("human_00");
        return list;
    }();
    return names;
}

const std::vector<std::string>& ArtsLogic::musicNames() {
    static const std::vector<std::string> names = {
        "acoustic03", "acoustic02", "acoustic01",   "tropical01", "ambient04", "ambient03", "ambient02", "ambient01",
        "hiphop01",   "cinema01",   "cinema02",     "cinema03",   "lofihiphop01", "tokyo01", "latin01",  "latin02",
    };
    return names;
}

int ArtsLogic::seedOf(int minute, int second) { return minute * second; }

ArtsLogic::Stage ArtsLogic::makeStage(int seed) {
    // Seeding must come before the first draw. The order of the draws is part of the result: an
    // extra one ahead of the swaps would shift the numbers they receive.
    Processing::randomSeed(seed);
    Stage stage;
    // Truncated draws: the last name of each list comes up only on the exact upper bound.
    stage.picture = std::clamp(int(Processing::random(0, 33)), 0, int(pictureNames().size()) - 1);
    stage.music = std::clamp(int(Processing::random(0, 15)), 0, int(musicNames().size()) - 1);
    stage.numberList.resize(PIECE_COUNT);
    for (int k = 0; k < PIECE_COUNT; ++k) stage.numberList[size_t(k)] = k;
    for (int n = 0; n < 99; ++n) {
        // The float draw includes its upper end; that end folds onto the last place.
        int a = std::min(int(Processing::random(0, float(PIECE_COUNT))), PIECE_COUNT - 1);
        int b = std::min(int(Processing::random(0, float(PIECE_COUNT))), PIECE_COUNT - 1);
        change(stage.numberList, a, b);
    }
    return stage;
}

void ArtsLogic::change(std::vector<int>& numberList, int from, int to) {
    if (from < 0 || to < 0 || from >= int(numberList.size()) || to >= int(numberList.size())) return;
    std::swap(numberList[size_t(from)], numberList[size_t(to)]);
}

bool ArtsLogic::isClear(const std::vector<int>& numberList) {
    for (size_t i = 0; i < numberList.size(); ++i)
        if (numberList[i] != int(i)) return false;
    return true;
}

float ArtsLogic::placeSize(int orientation) { return orientation == ORIENTATION_UPRIGHT ? 100.f : 150.f; }

float ArtsLogic::placeX(int orientation, int place) {
    if (orientation == ORIENTATION_UPRIGHT) return 20.f + 100.f * float(place % COLUMNS);
    return 20.f + 150.f * float(place / COLUMNS);
}

// Rotated, the columns run upwards from the bottom and the rows from left to right. Place 7 is
// column 1, row 1: its corner is (170, 700), or (120, 500) when upright.
float ArtsLogic::placeY(int orientation, int place) {
    if (orientation == ORIENTATION_UPRIGHT) return 400.f + 100.f * float(place / COLUMNS);
    return 850.f - 150.f * float(place % COLUMNS);
}

int ArtsLogic::placeAt(int orientation, float x, float y) {
    float s = placeSize(orientation);
    for (int i = 0; i < PIECE_COUNT; ++i) {
        // The comparison is strict, so a point on the edge between two squares belongs to neither.
        float px = placeX(orientation, i), py = placeY(orientation, i);
        if (px < x && x < px + s && py < y && y < py + s) return i;
    }
    return -1;
}

}  // namespace Orrin
