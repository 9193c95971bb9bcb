#include "widgets/QtDescriptorWatch.h"

namespace zolt {

void QtDescriptorWatch::Watch(int fd, std::function<void()> onReadable) {
  notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  onReadable_ = std::move(onReadable);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
    // A copy: the callback may stop the watch and the next Watch replace it.
    if (const auto callback = onReadable_) callback();
  });
}

void QtDescriptorWatch::Stop() {
  if (notifier_) notifier_->setEnabled(false);
  onReadable_ = nullptr;
}

}  // namespace zolt
