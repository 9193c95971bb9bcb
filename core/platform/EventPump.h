// Lets the window events that are waiting run (timers, input, repaints), as a
// long exchange with the keyboard does before every awaited answer.
#pragma once

namespace zolt {

class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void ProcessPendingEvents() = 0;
};

}  // namespace zolt
