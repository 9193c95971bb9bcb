// Opens and closes the key matrix, and then the key definition window, 200
// times each on the offscreen platform, and prints the heap in use (mallinfo2)
// after 25 and after 200 openings of each. A window that keeps memory per
// opening shows as growth between the two figures; the program fails when
// it is 1 kB per opening or more.
#include <malloc.h>

#include <QApplication>
#include <cstdio>
#include <functional>

#include "ConfigFixtures.h"
#include "ProgramRig.h"
#include "keyedit/KB_Layer.h"
#include "keyedit/KeyDefinitionWindow.h"

namespace {

constexpr int kFirstCount = 25;
constexpr int kLastCount = 200;
constexpr double kMostGrowthPerOpening = 1024.0;

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// One opening: made, shown and painted, closed and gone.
template <typename Window>
void OpenAndClose(const std::function<Window*()>& make) {
  Window* w = make();
  w->show();
  QCoreApplication::processEvents();
  w->repaint();
  w->close();
  delete w;
  QCoreApplication::processEvents();
}

// Prints the two figures; true when the growth per opening stays under the bound.
template <typename Window>
bool Measure(const char* name, const std::function<Window*()>& make) {
  std::size_t first = 0;
  for (int i = 1; i <= kLastCount; ++i) {
    OpenAndClose(make);
    if (i == kFirstCount) first = HeapInUse();
  }
  const std::size_t last = HeapInUse();
  const double perOpening =
      (static_cast<double>(last) - static_cast<double>(first)) / static_cast<double>(kLastCount - kFirstCount);
  std::printf("%-22s heap in use after %d openings: %zu bytes, after %d: %zu bytes, growth per opening: %.0f bytes\n",
              name, kFirstCount, first, kLastCount, last, perOpening);
  return perOpening < kMostGrowthPerOpening;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The platform's notes on every window would hide the figures.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication application(argc, argv);
  zolt::test::ProgramRig rig;
  zolt::test::StartUp(rig.cfg, rig.layouts, zolt::CountryUS);
  rig.ws.SettingMode = zolt::SettingKey;
  rig.ws.CurrentKey = 12;
  rig.ws.CurrentLayer = 1;

  const bool matrix = Measure<zolt::KB_Layer>("key matrix", [&] { return new zolt::KB_Layer(rig.app); });
  const bool definition = Measure<zolt::KeyDefinitionWindow>(
      "key definition window", [&] { return new zolt::KeyDefinitionWindow(rig.app, zolt::CountryUS); });
  return matrix && definition ? 0 : 1;
}
