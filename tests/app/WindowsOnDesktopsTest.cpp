// Every window of the program as ordinary desktops show it: a dark scheme and
// fonts of 11 and 12 point cut no caption, every caption and every word of a
// definition box reads on its face, and every window fits a 1280 x 720 screen
// with a panel, in each state that changes what it shows.
#include <QMouseEvent>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <memory>

#include "AppRig.h"
#include "WindowLook.h"
#include "core/TextRoutines.h"
#include "keyedit/KB_Layer.h"
#include "keyedit/KeyDefinitionWindow.h"
#include "keyedit/logic/DefinitionWindows.h"
#include "mainmenu/FrmWait.h"
#include "settings/KBTCO.h"
#include "settings/KeyLock.h"
#include "settings/Key_Delay.h"
#include "settings/KeylockAD.h"
#include "settings/MSR.h"
#include "settings/MSR_AD.h"
#include "settings/PPCI.h"
#include "settings/RFID.h"
#include "settings/Tone_Control.h"

using namespace zolt;

namespace {

// clang-format off
constexpr test::Desktop kDesktops[] = {
    {"default", false, 0},
    {"dark", true, 0},
    {"11 pt", false, 11},
    {"12 pt", false, 12},
    {"dark 12 pt", true, 12},
};
// clang-format on

// A definition text with listed characters, key names and separators.
const QString kDefinitionText = QStringLiteral("Shift(L){ a b } Enter Window Function 1 ");

// The widest affix: eight of the widest token.
constexpr Byte kEsc = 27;

struct Opened {
  QWidget* window = nullptr;
  std::unique_ptr<QWidget> owned;
};

using Opener = std::function<Opened(test::AppRig&)>;

// A window made for the test and shown.
template <typename W, typename... Args>
Opened Shown(Args&&... args) {
  auto w = std::make_unique<W>(std::forward<Args>(args)...);
  w->show();
  QWidget* raw = w.get();
  return {raw, std::move(w)};
}

void UseUsb(test::AppRig& r, bool usb) { r.program.ws.UseUsb = usb; }

// The key matrix with the longest names on its keys, pointed at key 11.
Opened KeyMatrix(test::AppRig& r) {
  const char* names[] = {"Windows(L)", "Window Function", "KPEnter", "Page Down", "Print Scr", "Scroll Lock"};
  int key = 1;
  for (const char* name : names) r.cfg().Keys[static_cast<std::size_t>(key++)].Name1 = name;
  r.cfg().Keys[28].Name1 = "KPEnter";
  r.cfg().Keys[11].Name1 = kDefinitionText.toStdString();
  r.cfg().Keys[11].Code1[2] = 0x1C;  // a string: its caption reads "String"
  Opened o = Shown<KB_Layer>(r.program.app);
  QPushButton* key11 = static_cast<KB_Layer*>(o.window)->CmdKBKey(11);
  QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), key11->mapToGlobal(QPointF(4, 4)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(key11, &move);
  return o;
}

// A key definition window of a layout, for a key or a key-lock position,
// showing a definition.
Opener DefinitionWindow(int layout, std::int16_t settingMode) {
  return [layout, settingMode](test::AppRig& r) {
    r.program.ws.SettingMode = settingMode;
    r.program.ws.CurrentKey = settingMode == SettingKey ? 11 : 0;
    Opened o = Shown<KeyDefinitionWindow>(r.program.app, layout);
    o.window->findChild<rtbSyntax*>(QStringLiteral("rtbItem"))->SetText(kDefinitionText);
    return o;
  };
}

// The key-lock window with long names on its position buttons, or over PS/2
// with scan code strings.
Opener KeyLockWindow(bool usb) {
  return [usb](test::AppRig& r) {
    UseUsb(r, usb);
    KeyLockSettings& lock = r.cfg().KeyLockConfig;
    lock.LockControl = usb;
    for (std::size_t p = 0; p < 6; ++p) {
      lock.Positions[p].Name = p % 2 == 0 ? "Window Function" : kDefinitionText.toStdString();
      lock.Positions[p].Code[0] = p % 2 == 0 ? 0x2F : 0;
    }
    return Shown<KeyLock>(r.program.app, [](int) {});
  };
}

// The reader's and the RFID's affixes at their widest.
void WidestAffixes(Configuration& cfg) {
  MsrSettings& m = cfg.MsrConfig;
  for (MsrAffixes* a : {&m.MsrData, &m.Track1, &m.Track2, &m.Track3, &m.JisII}) {
    a->CodePreamble.fill(kEsc);
    a->CodePostamble.fill(kEsc);
  }
  std::fill_n(cfg.RfidConfig.CodePreamble.begin(), 8, kEsc);
  std::fill_n(cfg.RfidConfig.CodePostamble.begin(), 8, kEsc);
}

Opener Reader(bool advanced, bool usb) {
  return [advanced, usb](test::AppRig& r) {
    UseUsb(r, usb);
    r.program.ws.SettingMode = SettingMsr;
    WidestAffixes(r.cfg());
    r.cfg().MsrConfig.OutScan = !usb;
    return advanced ? Shown<MSR_AD>(r.program.app) : Shown<MSR>(r.program.app);
  };
}

Opener Rfid(bool usb) {
  return [usb](test::AppRig& r) {
    UseUsb(r, usb);
    r.program.ws.SettingMode = SettingRfid;
    WidestAffixes(r.cfg());
    return Shown<RFID>(r.program.app);
  };
}

// The characters window over a reader or RFID window.
struct AffixBoxes : PpciCaller {
  QString PpciBoxText(Byte) const override { return QStringLiteral("{ESC}").repeated(8); }
  void SetPpciBoxText(Byte, const QString&) override {}
};

Opener Characters(std::int16_t settingMode) {
  return [settingMode](test::AppRig& r) {
    static AffixBoxes caller;
    r.program.ws.SettingMode = settingMode;
    return Shown<PPCI>(r.program.app, caller);
  };
}

template <typename W>
Opener Plain(bool usb) {
  return [usb](test::AppRig& r) {
    UseUsb(r, usb);
    return Shown<W>(r.program.app);
  };
}

struct WindowCase {
  QString name;
  Opener open;
};

std::vector<WindowCase> Windows() {
  std::vector<WindowCase> cases = {
      {"MainMenu PS/2",
       [](test::AppRig& r) {
         r.menu().show();
         return Opened{&r.menu(), {}};
       }},
      {"MainMenu USB",
       [](test::AppRig& r) {
         r.Find<QRadioButton>("OptUSB")->setChecked(true);
         r.menu().show();
         return Opened{&r.menu(), {}};
       }},
      {"FrmWait", [](test::AppRig& r) { return Shown<FrmWait>(r.program.transfer); }},
      {"KB_Layer", KeyMatrix},
      {"KeyLock USB", KeyLockWindow(true)},
      {"KeyLock PS/2", KeyLockWindow(false)},
      {"KeylockAD PS/2", Plain<KeylockAD>(false)},
      {"MSR USB", Reader(false, true)},
      {"MSR PS/2", Reader(false, false)},
      {"MSR_AD USB", Reader(true, true)},
      {"MSR_AD PS/2", Reader(true, false)},
      {"RFID USB", Rfid(true)},
      {"RFID PS/2", Rfid(false)},
      {"PPCI reader", Characters(SettingMsr)},
      {"PPCI RFID", Characters(SettingRfid)},
      {"Tone_Control", Plain<Tone_Control>(false)},
      {"Key_Delay PS/2", Plain<Key_Delay>(false)},
      {"KBTCO USB",
       [](test::AppRig& r) {
         r.Find<QRadioButton>("OptUSB")->setChecked(true);
         return Shown<KBTCO>(r.program.app, r.program.usb, r.program.mainMenu);
       }},
  };
  for (const DefinitionWindowInfo& info : DefinitionWindows())
    for (const auto& [mode, what] : {std::pair{SettingKey, " key"}, std::pair{SettingKeyLock, " position"}})
      cases.push_back(
          {QString::fromLatin1(info.Name) + QString::fromLatin1(what), DefinitionWindow(info.FormCountry, mode)});
  return cases;
}

}  // namespace

class WindowsOnDesktopsTest : public QObject {
  Q_OBJECT

 private slots:
  void readsWholeAndFits_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("desktop");
    const std::vector<WindowCase> windows = Windows();
    for (int w = 0; w < static_cast<int>(windows.size()); ++w)
      for (int d = 0; d < static_cast<int>(std::size(kDesktops)); ++d)
        QTest::addRow("%s | %s", qPrintable(windows[static_cast<std::size_t>(w)].name), kDesktops[d].name) << w << d;
  }

  // No caption needs more room than its control has, every text reads on its
  // face, and the window fits the screen, whatever the desktop's colours and
  // font size.
  void readsWholeAndFits() {
    QFETCH(int, window);
    QFETCH(int, desktop);
    const test::DesktopScope scope(kDesktops[desktop]);
    test::AppRig r;
    r.program.Start();
    const Opened o = Windows()[static_cast<std::size_t>(window)].open(r);
    QVERIFY(o.window->isVisible());
    const QStringList cut = test::CutCaptions(*o.window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    const QStringList faint = test::FaintTexts(*o.window);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u'\n')));
    const QSize size = o.window->size();
    QVERIFY2(size.width() <= test::kSmallScreenWindow.width() && size.height() <= test::kSmallScreenWindow.height(),
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
  }

  // The reader's and the RFID's character boxes show eight of the widest
  // token whole, at every font size, on every side of the window.
  void affixBoxesShowTheWidestAffixWhole() {
    const QString widest = QStringLiteral("{ESC}").repeated(8);
    for (const test::Desktop& desktop : kDesktops) {
      const test::DesktopScope scope(desktop);
      test::AppRig r;
      r.program.Start();
      for (const Opener& open : {Reader(true, false), Rfid(false)}) {
        const Opened o = open(r);
        const QList<QLineEdit*> boxes =
            o.window->findChildren<QLineEdit*>(QRegularExpression("^Txt[A-Za-z0-9_]*amble$"));
        QVERIFY(!boxes.isEmpty());
        for (QLineEdit* box : boxes) {
          const QByteArray what = desktop.name + QByteArray(" ") + box->objectName().toLatin1();
          QCOMPARE(box->text(), widest);
          QVERIFY2(test::HiddenTextWidth(*box) == 0, what.constData());
        }
      }
    }
  }
};

QTEST_MAIN(WindowsOnDesktopsTest)
#include "WindowsOnDesktopsTest.moc"
