// The empty place of a Sames board, short enough for tables of boards.
#pragma once

#include "minigames/SamesLogic.h"

inline constexpr int NO = Orrin::SamesLogic::NO_CARD;
