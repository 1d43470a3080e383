// Short names for the card states, so that tables of boards read as boards.
#pragma once
#include <cstdint>

#include "data/BonusDataLogic.h"

inline constexpr int32_t CLOSED = Quillory::BonusDataLogic::CARD_STATUS_CLOSED;
inline constexpr int32_t SEEN = Quillory::BonusDataLogic::CARD_STATUS_PRECLOSED;
inline constexpr int32_t UP = Quillory::BonusDataLogic::CARD_STATUS_PREOPENED;
inline constexpr int32_t PAIRED = Quillory::BonusDataLogic::CARD_STATUS_PAIRED;
