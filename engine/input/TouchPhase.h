#pragma once

namespace engine {

// The life of one finger: Began in the frame it lands, Moved or Stationary while down, Ended
// in the frame it lifts (Canceled when the system takes it away).
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace engine
