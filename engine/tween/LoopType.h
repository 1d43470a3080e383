#pragma once

namespace engine {

// How a looping tween repeats: from the start each time, or there and back.
enum class LoopType { Restart, Yoyo };

}  // namespace engine
