// The keyboard parameter and tone windows in the whole program: opened from
// the main window's buttons, their values saved in a file and opened again,
// programmed into the stand-in keyboard over PS/2 and read back.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>
#include <deque>
#include <functional>

#include "AppRig.h"
#include "ModalScript.h"
#include "ScratchFiles.h"

using namespace zolt;

namespace {

// What the operator does in the next windows the buttons open; a window that
// nothing was scripted for is closed at once. Records the windows opened, and
// those a script left open.
struct Operator {
  explicit Operator(test::AppRig& r) {
    r.program.showModal = [this](QDialog& w) {
      opened << w.objectName();
      w.show();
      if (!scripts.empty()) {
        auto script = std::move(scripts.front());
        scripts.pop_front();
        script(w);
      }
      if (w.isVisible()) {
        stayedOpen << w.objectName();
        w.close();
      }
    };
  }
  void Then(std::function<void(QDialog&)> script) { scripts.push_back(std::move(script)); }

  std::deque<std::function<void(QDialog&)>> scripts;
  QStringList opened, stayedOpen;
};

template <typename T>
T* In(QDialog& w, const char* name) {
  auto* c = w.findChild<T*>(QString::fromLatin1(name));
  if (!c) qFatal("no control %s in %s", name, qPrintable(w.objectName()));
  return c;
}

// An option clicked on its round mark.
void Choose(QDialog& w, const char* option) {
  auto* o = In<QRadioButton>(w, option);
  QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(o->height() / 2, o->height() / 2));
}

void Press(QDialog& w, const char* button) { QTest::mouseClick(In<QPushButton>(w, button), Qt::LeftButton); }

void Type(QDialog& w, const char* box, const char* text) { test::Type(In<QLineEdit>(w, box), text); }

// Slides with the keyboard as the operator would: to the start, then right.
void Slide(QDialog& w, const char* slider, int value) {
  auto* s = In<QSlider>(w, slider);
  s->setFocus();
  QTest::keyClick(s, Qt::Key_Home);
  for (int v = s->value(); v < value; ++v) QTest::keyClick(s, Qt::Key_Right);
}

struct KeyParameters {
  QString keyDelay, characterDelay;
  bool yes;
  bool operator==(const KeyParameters&) const = default;
};

struct Tones {
  QStringList boxes;  // TxtFre, TxtVolue, TxtDur, TxtR_Fre, TxtR_Vol
};

const char* const kToneBoxNames[] = {"TxtFre", "TxtVolue", "TxtDur", "TxtR_Fre", "TxtR_Vol"};

// Opens both windows from the buttons and reads what they show, leaving them
// with "Previous" and the close box.
void ReadWindows(test::AppRig& r, Operator& op, KeyParameters& kp, QStringList& tones) {
  op.Then([&](QDialog& w) {
    kp = {In<QLineEdit>(w, "TxtScanCode_Time")->text(), In<QLineEdit>(w, "TxtAsciiCode_Time")->text(),
          In<QRadioButton>(w, "OptRepY")->isChecked()};
    QCOMPARE(In<QSlider>(w, "Slider_ScanCode_Time")->value(), kp.keyDelay.toInt());
    Press(w, "cmdPrevious");
  });
  r.Click("CmdKeydelay");
  op.Then([&](QDialog& w) {
    for (const char* name : kToneBoxNames) tones << In<QLineEdit>(w, name)->text();
    w.close();
  });
  r.Click("CmdToneSetting");
}

}  // namespace

class KeyParameterAndToneEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void editSaveOpenProgramAndReadBack() {
    const KeyParameters edited{"7", "10", true};
    const QStringList editedTones{"2899", "15", "223", "1230", "7"};

    test::AppRig r;
    r.program.Start();
    Operator op(r);
    QVERIFY(r.program.ws.UseUsb);

    // Tone Control opens on either interface: here over USB. Left first by its
    // close box, which keeps nothing.
    op.Then([](QDialog& w) {
      Type(w, "TxtFre", "100");
      w.close();
    });
    op.Then([&](QDialog& w) {
      for (std::size_t i = 0; i < std::size(kToneBoxNames); ++i)
        Type(w, kToneBoxNames[i], qPrintable(editedTones[static_cast<int>(i)]));
      Type(w, "TxtDur", "999");  // "Over Limite", emptied
      QCOMPARE(In<QLineEdit>(w, "TxtDur")->text(), QString());
      Type(w, "TxtDur", "223");
      Press(w, "CmdExit");
    });
    r.Click("CmdToneSetting");
    QCOMPARE(r.cfg().ToneFreq, 0);
    r.Click("CmdToneSetting");
    QCOMPARE(r.prompt.Texts(), std::vector<std::string>{"Over Limite"});
    QCOMPARE(r.cfg().ToneFreq, 2899);
    QCOMPARE(r.cfg().ToneDura, 223);
    QCOMPARE(r.cfg().ToneVolReader, 7);

    // Over USB "Keyboard Parameter" is not this window.
    r.Click("CmdKeydelay");
    QVERIFY(!op.opened.contains("Key_Delay"));

    // Over PS/2: saved and kept open, then a change left with "Previous".
    r.Find<QRadioButton>("OptPS2")->click();
    op.Then([](QDialog& w) {
      QCOMPARE(In<QLineEdit>(w, "TxtScanCode_Time")->text(), QString("1"));
      QCOMPARE(In<QLineEdit>(w, "TxtAsciiCode_Time")->text(), QString("2"));
      QVERIFY(In<QRadioButton>(w, "OptRepN")->isChecked());
      Slide(w, "Slider_ScanCode_Time", 7);
      Slide(w, "Slider_AsciiCode_Time", 10);
      Choose(w, "OptRepY");
      Press(w, "CmdOK");
      QVERIFY(w.isVisible());
      Slide(w, "Slider_ScanCode_Time", 2);
      Press(w, "cmdPrevious");
    });
    r.Click("CmdKeydelay");
    QCOMPARE(op.opened.last(), QString("Key_Delay"));
    QCOMPARE(r.cfg().KeyDelay, 7);
    QCOMPARE(r.cfg().CharacterDelay, 10);
    QCOMPARE(r.cfg().RepeatEnable, true);
    QVERIFY(!op.stayedOpen.contains("Key_Delay") && !op.stayedOpen.contains("Tone_Control"));

    r.SaveAs("PARAM.DAT");
    QCOMPARE(r.Status(), QString("Save File OK"));

    // Opened in a program of its own, the file gives the windows the values.
    test::AppRig other;
    other.program.Start();
    Operator otherOp(other);
    other.Find<QRadioButton>("OptPS2")->click();
    other.OpenCopyOf(r, "PARAM.DAT");
    QCOMPARE(other.Status(), QString("Open File OK"));
    KeyParameters kp;
    QStringList tones;
    ReadWindows(other, otherOp, kp, tones);
    QCOMPARE(kp, edited);
    QCOMPARE(tones, editedTones);

    // Programmed over PS/2, changed in the windows, read back.
    other.Click("CmdPAD");
    QCOMPARE(other.Status(), QString("Write Device OK"));
    otherOp.Then([](QDialog& w) {
      Slide(w, "Slider_ScanCode_Time", 3);
      Slide(w, "Slider_AsciiCode_Time", 4);
      Choose(w, "OptRepN");
      Press(w, "CmdOK");
      Press(w, "cmdPrevious");
    });
    other.Click("CmdKeydelay");
    otherOp.Then([](QDialog& w) {
      Type(w, "TxtFre", "5");
      Press(w, "CmdExit");
    });
    other.Click("CmdToneSetting");
    QCOMPARE(other.cfg().KeyDelay, 3);
    QCOMPARE(other.cfg().ToneFreq, 5);

    other.Click("CmdRADS");
    QCOMPARE(other.Status(), QString("Read Device OK"));
    kp = {};
    tones.clear();
    ReadWindows(other, otherOp, kp, tones);
    QCOMPARE(kp, edited);
    // The keyboard keeps frequencies in steps of 5 Hz.
    QCOMPARE(tones, (QStringList{"2895", "15", "223", "1230", "7"}));
    QVERIFY(otherOp.stayedOpen.isEmpty());
    QVERIFY(other.prompt.Texts().empty());
  }
};

QTEST_MAIN(KeyParameterAndToneEndToEndTest)
#include "KeyParameterAndToneEndToEndTest.moc"
