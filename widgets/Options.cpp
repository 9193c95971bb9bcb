/*
 * Runs the handler only when the option turns on, not when it turns off.
 */
#include "Options.h"

#include <QAbstractButton>

namespace zolt {

void OnSelected(QAbstractButton* option, QObject* context, std::function<void()> handler) {
  QObject::connect(option, &QAbstractButton::toggled, context, [handler = std::move(handler)](bool on) {
    if (on) handler();
  });
}

}  // namespace zolt
