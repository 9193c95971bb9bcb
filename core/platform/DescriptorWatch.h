// Watches a descriptor from the event loop: the callback runs there whenever
// the descriptor has something to read.
#pragma once

#include <functional>

namespace zolt {

class DescriptorWatch {
 public:
  virtual ~DescriptorWatch() = default;
  // Watches fd until Stop (a second Watch replaces the first). The callback
  // should read what is there; it may call Stop.
  virtual void Watch(int fd, std::function<void()> onReadable) = 0;
  virtual void Stop() = 0;
};

}  // namespace zolt
