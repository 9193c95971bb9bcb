// The event loop's watch on a descriptor: a socket notifier for reading.
#pragma once

#include <QSocketNotifier>
#include <memory>

#include "core/platform/DescriptorWatch.h"

namespace zolt {

class QtDescriptorWatch : public DescriptorWatch {
 public:
  void Watch(int fd, std::function<void()> onReadable) override;
  // May be called from the callback: the notifier is only switched off then,
  // and goes at the next Watch or with the watch.
  void Stop() override;

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void()> onReadable_;
};

}  // namespace zolt
