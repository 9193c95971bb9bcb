// The tone window: the key filter and the range check of its five boxes, what
// it shows as it opens, and that "Previous Menu" alone stores.
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ProgramRig.h"
#include "settings/Tone_Control.h"
#include "ui_Tone_Control.h"

using namespace zolt;

namespace {

// Checks the tone window's five boxes: the key filter, the range check, what the window shows as
// it opens, and which actions store values. Each test builds a fresh ProgramRig and opens a
// Tone_Control on its app. It types, pastes or clicks, then reads the box text, the messages the
// rig's prompt recorded, and the tone fields in the rig's configuration. Any refusal must match
// kOverLimite: that text, an Ok button, no icon, and the application title.
const test::ShownMessage kOverLimite{"Over Limite", MsgButtons::Ok, MsgIcon::None, kAppTitle};

// Finds the box by its object name; Qt's findChild returns null when no child has that name.
QLineEdit* Box(Tone_Control& w, const char* name) { return w.findChild<QLineEdit*>(QString::fromLatin1(name)); }

// Writes values[i] through the member pointer kToneBoxes[i].value, so the array follows the
// table's box order.
void SetTones(Configuration& cfg, std::array<std::int16_t, 5> values) {
  for (std::size_t i = 0; i < kToneBoxes.size(); ++i) cfg.*kToneBoxes[i].value = values[i];
}

// Reads the five fields back in the same table order, so they compare directly with what SetTones
// wrote.
std::array<std::int16_t, 5> Tones(const Configuration& cfg) {
  std::array<std::int16_t, 5> values{};
  for (std::size_t i = 0; i < kToneBoxes.size(); ++i) values[i] = cfg.*kToneBoxes[i].value;
  return values;
}

}  // namespace

class Tone_ControlWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Keys typed one by one; each key's text after it, and whether it brought
  // "Over Limite".
  void typedKeys_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("texts");
    // Each character of overAt matches one key; a '1' marks that key's "Over Limite".
    QTest::addColumn<QString>("overAt");  // 1 where a key shows "Over Limite"
    // clang-format off
    QTest::newRow("3000 in TxtFre") << "TxtFre" << "3000" << QStringList{"3", "30", "300", ""} << "0001";
    // 2899 is the top of the frequency range, so it stays; 3000 in the row above goes over, and
    // the box is emptied.
    QTest::newRow("2899 in TxtR_Fre") << "TxtR_Fre" << "2899" << QStringList{"2", "28", "289", "2899"} << "0000";
    // A third 9 makes 999, which is over 223, so the box is emptied.
    QTest::newRow("999 in TxtDur") << "TxtDur" << "999" << QStringList{"9", "99", ""} << "001";
    QTest::newRow("223 in TxtDur") << "TxtDur" << "223" << QStringList{"2", "22", "223"} << "000";
    QTest::newRow("15 in TxtVolue") << "TxtVolue" << "15" << QStringList{"1", "15"} << "00";
    QTest::newRow("16 in TxtVolue") << "TxtVolue" << "16" << QStringList{"1", ""} << "01";
    QTest::newRow("15 in TxtR_Vol") << "TxtR_Vol" << "15" << QStringList{"1", "15"} << "00";
    QTest::newRow("16 in TxtR_Vol") << "TxtR_Vol" << "16" << QStringList{"1", ""} << "01";
    // Each non-digit key leaves the text as it was and raises no message; only '1' and '2' land.
    QTest::newRow("letters and signs dropped") << "TxtFre" << "1a-+ .2Z"
                                               << QStringList{"1", "1", "1", "1", "1", "1", "12", "12"} << "00000000";
    // Leading zeros are kept as typed, and the value 15 is still in range.
    QTest::newRow("leading zeros") << "TxtVolue" << "0015" << QStringList{"0", "00", "001", "0015"} << "0000";
    // clang-format on
  }
  void typedKeys() {
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QStringList, texts);
    QFETCH(QString, overAt);
    test::ProgramRig r;
    Tone_Control w(r.app);
    w.show();
    QLineEdit* b = Box(w, qPrintable(box));
    b->setFocus();
    // Clears the box and the recorded messages, so only this row's keys are measured.
    b->clear();
    r.prompt.messages.clear();
    for (int i = 0; i < keys.size(); ++i) {
      QTest::keyClick(b, keys[i].toLatin1());
      QCOMPARE(b->text(), texts[i]);
      // Messages expected so far are the '1's among the first i+1 flags. For "0001", i=3 takes all
      // four flags and gives 1.
      const std::size_t expected = overAt.left(i + 1).count('1');
      QCOMPARE(r.prompt.messages.size(), expected);
    }
    // Every message raised must be the over-limit one, not some other prompt.
    for (const auto& m : r.prompt.messages) QCOMPARE(m, kOverLimite);
  }

  void backspaceDeleteAndArrowsWork() {
    test::ProgramRig r;
    Tone_Control w(r.app);
    w.show();
    QLineEdit* b = w.ui().TxtFre;
    b->setFocus();
    b->clear();
    // 3000 is over 2899, so the box is emptied after the last zero, and one message is recorded.
    QTest::keyClicks(b, "3000");  // over the limit, emptied
    QCOMPARE(b->text(), QString());
    QTest::keyClicks(b, "123");
    QTest::keyClick(b, Qt::Key_Backspace);
    QCOMPARE(b->text(), QString("12"));
    QTest::keyClick(b, Qt::Key_Home);
    QTest::keyClick(b, Qt::Key_Delete);
    QCOMPARE(b->text(), QString("2"));
    QTest::keyClick(b, Qt::Key_End);
    // A digit from the keypad counts as a digit and is appended at the end.
    QTest::keyClick(b, Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(b->text(), QString("25"));
    // Ctrl+V types no digit: dropped like any key but the digits (the context
    // menu pastes).
    QGuiApplication::clipboard()->setText("9");
    QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(b->text(), QString("25"));
    // The only message is the one from the 3000 typed above; the later keys raise none.
    QCOMPARE(r.prompt.messages.size(), std::size_t{1});
  }

  void pastedText_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("over");
    // clang-format off
    QTest::newRow("2899") << "2899" << "2899" << false;
    // Pasted text is checked as a whole, so any value over 2899 empties the box.
    QTest::newRow("five digits") << "12345" << "" << true;
    QTest::newRow("forty digits") << QString(40, '9') << "" << true;
    // 4294967296 is 2^32, so a 32-bit conversion would yield 0 and pass; the box must still refuse
    // it.
    QTest::newRow("wraps to 0 in 32 bits") << "4294967296" << "" << true;
    QTest::newRow("negative") << "-5" << "" << true;
    QTest::newRow("letters") << "12a" << "" << true;
    // A leading blank makes the text not all digits, so it is refused like letters.
    QTest::newRow("blank") << " 12" << "" << true;
    // A character from outside the code page is refused like letters.
    QTest::newRow("not in the code page") << QString::fromUtf8("\xE4\xB8\xAD") << "" << true;
    // clang-format on
  }
  void pastedText() {
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QFETCH(bool, over);
    test::ProgramRig r;
    Tone_Control w(r.app);
    w.show();
    w.ui().TxtFre->clear();
    r.prompt.messages.clear();
    QGuiApplication::clipboard()->setText(pasted);
    // Calls paste() directly rather than typing, to take the path the context menu takes.
    w.ui().TxtFre->paste();  // as the box's context menu pastes
    QCOMPARE(w.ui().TxtFre->text(), text);
    QCOMPARE(r.prompt.messages.size(), std::size_t(over ? 1 : 0));
    // Previous Menu stores the box. A refused paste left it empty, and an empty box is stored as
    // 0.
    w.ui().CmdExit->click();
    QCOMPARE(r.cfg.ToneFreq, std::int16_t(over ? 0 : 2899));
  }

  void opensWithTheStoredValues_data() {
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QList<int>>("afterPreviousMenu");
    // clang-format off
    QTest::newRow("in range") << QList<int>{2899, 15, 223, 0, 7} << QStringList{"2899", "15", "223", "0", "7"}
                              << QList<int>{2899, 15, 223, 0, 7};
    // Volume 16 is one over 15, so only that box opens empty; Previous Menu then stores it as 0.
    QTest::newRow("ToneVol 16") << QList<int>{300, 16, 100, 1230, 5} << QStringList{"300", "", "100", "1230", "5"}
                                << QList<int>{300, 0, 100, 1230, 5};
    // Negative values are out of range as well, so every box opens empty and stores 0.
    QTest::newRow("every one out, negative too")
        << QList<int>{2900, -1, 224, 32767, -32768} << QStringList{"", "", "", "", ""} << QList<int>{0, 0, 0, 0, 0};
    // clang-format on
  }
  void opensWithTheStoredValues() {
    QFETCH(QList<int>, stored);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, afterPreviousMenu);
    test::ProgramRig r;
    std::array<std::int16_t, 5> values{};
    for (int i = 0; i < 5; ++i) values[i] = static_cast<std::int16_t>(stored[i]);
    SetTones(r.cfg, values);
    Tone_Control w(r.app);
    // Everything up to the show() below runs on a window that has been built but not shown.
    QCOMPARE(w.windowTitle(), QString("Tone Control"));
    for (std::size_t i = 0; i < kToneBoxes.size(); ++i)
      QCOMPARE(Box(w, kToneBoxes[i].name)->text(), shown[static_cast<int>(i)]);
    // One "Over Limite" for each box out of range, and the globals untouched
    // until "Previous Menu".
    QCOMPARE(r.prompt.messages.size(), std::size_t(shown.count("")));
    for (const auto& m : r.prompt.messages) QCOMPARE(m, kOverLimite);
    // Only Previous Menu writes back, so the configuration still holds the stored values here.
    QCOMPARE(Tones(r.cfg), values);
    w.show();
    // A real mouse click on Previous Menu both stores and hides the window.
    QTest::mouseClick(w.ui().CmdExit, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    for (std::size_t i = 0; i < kToneBoxes.size(); ++i)
      QCOMPARE(int(r.cfg.*kToneBoxes[i].value), afterPreviousMenu[static_cast<int>(i)]);
  }

  void previousMenuStoresEveryBoxEmptyAsZero() {
    test::ProgramRig r;
    // Starts from values that differ from those typed, so a box left unstored would show in the
    // comparison.
    SetTones(r.cfg, {1000, 10, 100, 2000, 12});
    Tone_Control w(r.app);
    w.show();
    // The last box is left empty on purpose, to show that empty stores 0.
    const char* typed[] = {"2899", "15", "223", "5", ""};
    for (std::size_t i = 0; i < kToneBoxes.size(); ++i) {
      QLineEdit* b = Box(w, kToneBoxes[i].name);
      b->clear();
      QTest::keyClicks(b, typed[i]);
    }
    w.ui().CmdExit->click();
    QCOMPARE(Tones(r.cfg), (std::array<std::int16_t, 5>{2899, 15, 223, 5, 0}));

    // A second window is never shown. It opens on values that are all in range, so it raises no
    // message; its Previous Menu still stores the cleared boxes as zeros.
    Tone_Control empty(r.app);
    for (std::size_t i = 0; i < kToneBoxes.size(); ++i) Box(empty, kToneBoxes[i].name)->clear();
    empty.ui().CmdExit->click();
    QCOMPARE(Tones(r.cfg), (std::array<std::int16_t, 5>{0, 0, 0, 0, 0}));
    QVERIFY(r.prompt.messages.empty());
  }

  void closeBoxEnterAndEscStoreNothing() {
    test::ProgramRig r;
    SetTones(r.cfg, {1000, 10, 100, 2000, 12});
    Tone_Control w(r.app);
    w.show();
    // Types an unstored change, so storing by mistake would alter the volume field.
    w.ui().TxtVolue->clear();
    w.ui().TxtVolue->setFocus();
    QTest::keyClicks(w.ui().TxtVolue, "3");
    for (QWidget* focus : std::initializer_list<QWidget*>{w.ui().TxtVolue, w.ui().CmdExit}) {
      focus->setFocus();
      // Enter presses a focused button, so only Esc is tried on the button.
      const bool button = focus == w.ui().CmdExit;
      for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        if (!button || key == Qt::Key_Escape) QTest::keyClick(focus, key);
      // Neither Return, Enter nor Esc closes the window from the box or from the button.
      QVERIFY2(w.isVisible(), qPrintable(focus->objectName()));
    }
    // The keys also left the typed text as it was.
    QCOMPARE(w.ui().TxtVolue->text(), QString("3"));
    // close() takes the close-box path, which must not store the unsaved "3".
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(Tones(r.cfg), (std::array<std::int16_t, 5>{1000, 10, 100, 2000, 12}));
  }

  void everyControlIsNamed() {
    test::ProgramRig r;
    Tone_Control w(r.app);
    QCOMPARE(w.ui().Frame6->title(), QString("Key Click Tone"));
    QCOMPARE(w.ui().Frame1->title(), QString("Reader Tone"));
    QCOMPARE(w.ui().CmdExit->text(), QString("Previous Menu"));
    struct Row {
      const char* box;
      QWidget* frame;
      const char* label;
      const char* range;
      const char* accessible;
    } rows[] = {
        {"TxtFre", w.ui().Frame6, "Frequency :", "0 -2899 Hz", "Key Click Tone: Frequency"},
        {"TxtVolue", w.ui().Frame6, "Volume :", "0 - 15", "Key Click Tone: Volume"},
        {"TxtDur", w.ui().Frame6, "Duration :", "0 -223 ms", "Key Click Tone: Duration"},
        {"TxtR_Fre", w.ui().Frame1, "Frequency :", "0 -2899 Hz", "Reader Tone: Frequency"},
        {"TxtR_Vol", w.ui().Frame1, "Volume :", "0 - 15", "Reader Tone: Volume"},
    };
    for (const Row& row : rows) {
      QLineEdit* b = Box(w, row.box);
      QVERIFY2(b && row.frame->isAncestorOf(b), row.box);
      QCOMPARE(b->accessibleName(), QString(row.accessible));
      QVERIFY(!b->isReadOnly());
      // 32767 is QLineEdit's default maxLength, so the range check alone bounds the input.
      QCOMPARE(b->maxLength(), 32767);  // no limit of its own
      QStringList labels;
      for (QLabel* l : row.frame->findChildren<QLabel*>()) labels << l->text();
      // The label and range text are found among the frame's labels, not beside the box itself.
      QVERIFY2(labels.contains(row.label) && labels.contains(row.range), row.box);
    }
    // Every named widget except Qt's own "qt_" children must carry an accessible name.
    for (QWidget* c : w.findChildren<QWidget*>())
      if (!c->objectName().startsWith("qt_") && !c->objectName().isEmpty())
        QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
  }
};

QTEST_MAIN(Tone_ControlWindowTest)
#include "Tone_ControlWindowTest.moc"
