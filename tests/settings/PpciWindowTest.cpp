// The preamble and postamble characters window for both of its callers: the
// reader (SettingMode 3, MsrEdit) and, through a stand-in of the RFID window,
// the RFID reader (RfidEdit).
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <map>
#include <optional>
#include <vector>

#include "ByteLists.h"
#include "ModalScript.h"
#include "ProgramRig.h"
#include "settings/PPCI.h"
#include "settings/logic/MsrLogic.h"
#include "settings/logic/PpciLogic.h"

using namespace zolt;

namespace {

using ByteList = std::vector<Byte>;
using test::List;
using test::Padded;

// A caller's character boxes, as texts by affix.
struct StandInCaller : PpciCaller {
  QString PpciBoxText(Byte field) const override {
    const auto it = boxes.find(field);
    return it == boxes.end() ? QString() : it->second;
  }
  void SetPpciBoxText(Byte field, const QString& text) override {
    boxes[field] = text;
    ++writes;
  }
  std::map<Byte, QString> boxes;
  int writes = 0;
};

// The RFID window as PPCI sees it: a preamble box (PpciField 0) and a
// postamble box (any other PpciField).
struct StandInRfid : PpciCaller {
  QString PpciBoxText(Byte field) const override { return field == 0 ? preamble : postamble; }
  void SetPpciBoxText(Byte field, const QString& text) override { (field == 0 ? preamble : postamble) = text; }
  QString preamble, postamble;
};

// The characters window shown on the reader's data preamble, which holds
// `text`.
struct ReaderAffixWindow {
  explicit ReaderAffixWindow(const QString& text) {
    r.ws.SettingMode = SettingMsr;
    r.ws.PpciField = 0;
    caller.boxes[0] = text;
    window.emplace(r.app, caller);
    window->show();
  }
  test::ProgramRig r;
  StandInCaller caller;
  std::optional<PPCI> window;
};

// Every working-copy affix filled with a mark, so that a write anywhere shows.
void MarkWorkingCopies(Configuration& c) {
  for (int k = 0; k < kMsrAffixCount; ++k) MsrCodeAffix(c.MsrEdit, k).fill(0xEE);
  c.RfidEdit.CodePreamble.fill(0xEE);
  c.RfidEdit.CodePostamble.fill(0xEE);
}

// The working-copy affixes, reader's first, as one list.
ByteList WorkingCopies(const Configuration& c) {
  ByteList all;
  for (int k = 0; k < kMsrAffixCount; ++k) {
    const auto& a = MsrCodeAffix(c.MsrEdit, k);
    all.insert(all.end(), a.begin(), a.end());
  }
  for (const auto* a : {&c.RfidEdit.CodePreamble, &c.RfidEdit.CodePostamble})
    all.insert(all.end(), a->begin(), a->end());
  return all;
}

QLineEdit* Text(PPCI& w) { return test::Child<QLineEdit>(w, "txtPrePost"); }
void Click(PPCI& w, const char* button) { QTest::mouseClick(test::Child<QPushButton>(w, button), Qt::LeftButton); }

// Double-clicks the list's item of that row.
void DoubleClickToken(PPCI& w, int row) {
  auto* list = test::Child<QListWidget>(w, "lstPrePost");
  const QRect r = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace

class PpciWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void captionsAndLabels() {
    for (const std::int16_t mode : {SettingMsr, SettingRfid}) {
      test::ProgramRig r;
      r.ws.SettingMode = mode;
      StandInRfid rfid;
      PPCI w(r.app, rfid);
      QCOMPARE(w.windowTitle(), QString("Preamble Postamble Characters Input"));
      // The label names 8 characters for the RFID affixes too.
      QCOMPARE(test::Child<QLabel>(w, "lblPrePost")->text(),
               QString("Please input preamble or postamble characters: <= 8 Chrs"));
      QCOMPARE(test::Child<QLabel>(w, "lblRef")->text(),
               QString("{BS} - BACKSPACE  {TAB} - TAB            {CR} - Enter             {ESC} - ESC"));
      auto* list = test::Child<QListWidget>(w, "lstPrePost");
      QCOMPARE(list->count(), 4);
      QStringList items;
      for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
      QCOMPARE(items, QStringList({"{BS}", "{TAB}", "{CR}", "{ESC}"}));
      QCOMPARE(test::Child<QPushButton>(w, "CmdOK")->text(), QString("OK"));
      QCOMPARE(test::Child<QPushButton>(w, "CmdCancel")->text(), QString("Cancel"));
      QCOMPARE(test::Unnamed(w), QStringList());
    }
  }

  void opensOnTheCallersBoxWithTheFocusOnTheText() {
    test::ProgramRig r;
    r.ws.SettingMode = SettingMsr;
    r.ws.PpciField = 6;
    StandInCaller caller;
    caller.boxes = {{5, "five"}, {6, "AB{CR}"}};
    test::ModalScript script;
    script.steps.push_back([&](QDialog& d) {
      auto& w = static_cast<PPCI&>(d);
      QCOMPARE(Text(w)->text(), QString("AB{CR}"));
      w.show();
      QCOMPARE(w.focusWidget(), static_cast<QWidget*>(Text(w)));
      Click(w, "CmdCancel");
    });
    QWidget parent;
    OpenPPCI(r.app, caller, &parent, script.Runner());
    QCOMPARE(script.opened, std::vector<std::string>{"PPCI"});
    QVERIFY(script.steps.empty());
  }

  // OK for both callers: the limit counts characters once the tokens are
  // replaced; an accepted text goes unchanged into the caller's box and as
  // bytes into the whole destination; a refused one changes nothing.
  void okStoresOrRefuses_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<ByteList>("bytes");   // the destination afterwards

    const QString eight = "Bad Input! It is only allowed no more than 8 characters to enter.";
    const QString fifteen = "Bad Input! It is only allowed no more than 15 characters to enter.";
    const ByteList marks8(8, 0xEE), marks16(16, 0xEE);
    // clang-format off
    QTest::newRow("token and seven letters") << 3 << 3 << "{CR}ABCDEFG" << ""
                                             << ByteList{0x0D, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47};
    QTest::newRow("eight letters, no zero after") << 3 << 0 << "12345678" << ""
                                                  << ByteList{0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38};
    QTest::newRow("nine letters") << 3 << 9 << "ABCDEFGHI" << eight << marks8;
    QTest::newRow("empty") << 3 << 4 << "" << "" << ByteList(8, 0);
    QTest::newRow("{CR}") << 3 << 7 << "{CR}" << "" << Padded({0x0D}, 8);
    QTest::newRow("small letters are no token") << 3 << 2 << "{cr}" << "" << Padded({0x7B, 0x63, 0x72, 0x7D}, 8);
    QTest::newRow("all four tokens") << 3 << 1 << "{BS}{TAB}{CR}{ESC}" << "" << Padded({8, 9, 13, 27}, 8);
    QTest::newRow("code page letters") << 3 << 5 << QString::fromUtf8("é€") << "" << Padded({0xE9, 0x80}, 8);
    QTest::newRow("outside the code page")
        << 3 << 8 << QString::fromUtf8("A中")
        << "Bad Input! Character 2 (U+4E2D) has no code in the code page and cannot be entered." << marks8;
    QTest::newRow("RFID fifteen") << 4 << 0 << "ABCDEFGHIJKLMNO" << ""
                                  << Padded({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C,
                                             0x4D, 0x4E, 0x4F},
                                            16);
    QTest::newRow("RFID sixteen") << 4 << 1 << "ABCDEFGHIJKLMNOP" << fifteen << marks16;
    QTest::newRow("RFID postamble by any field but 0") << 4 << 7 << "{ESC}x" << "" << Padded({0x1B, 0x78}, 16);
    QTest::newRow("RFID eight tokens") << 4 << 0 << "{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}{CR}" << ""
                                       << Padded(ByteList(9, 0x0D), 16);
    // clang-format on
  }

  void okStoresOrRefuses() {
    QFETCH(int, mode);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(ByteList, bytes);

    test::ProgramRig r;
    MarkWorkingCopies(r.cfg);
    r.ws.SettingMode = static_cast<std::int16_t>(mode);
    r.ws.PpciField = static_cast<Byte>(field);
    StandInCaller reader;
    StandInRfid rfid;
    reader.boxes[static_cast<Byte>(field)] = "old";
    rfid.preamble = rfid.postamble = "old";
    PpciCaller& caller = mode == SettingMsr ? static_cast<PpciCaller&>(reader) : rfid;
    // The affix the table names (its mapping is checked with the logic).
    Configuration expectedCfg = r.cfg;
    const PpciTarget target = PpciTargetFor(expectedCfg, r.ws);
    QCOMPARE(target.bytes.size(), bytes.size());
    std::copy(bytes.begin(), bytes.end(), target.bytes.begin());
    const ByteList expected = WorkingCopies(expectedCfg);

    PPCI w(r.app, caller);
    w.show();
    QSignalSpy closed(&w, &QDialog::finished);
    Text(w)->setText(text);
    Click(w, "CmdOK");

    QCOMPARE(WorkingCopies(r.cfg), expected);
    if (message.isEmpty()) {
      QVERIFY(r.prompt.messages.empty());
      QCOMPARE(caller.PpciBoxText(static_cast<Byte>(field)), text);
      QCOMPARE(closed.count(), 1);
      QCOMPARE(closed.at(0).at(0).toInt(), int(QDialog::Accepted));
    } else {
      QCOMPARE(r.prompt.messages.size(), std::size_t{1});
      QCOMPARE(r.prompt.messages[0],
               (test::ShownMessage{message.toStdString(), MsgButtons::Ok, MsgIcon::None, kAppTitle}));
      QCOMPARE(caller.PpciBoxText(static_cast<Byte>(field)), QString("old"));
      QVERIFY(w.isVisible());
      QCOMPARE(closed.count(), 0);
      QCOMPARE(Text(w)->text(), text);
      QCOMPARE(w.focusWidget(), static_cast<QWidget*>(Text(w)));
    }
  }

  void refusedTextCorrectedIsStored() {
    test::ProgramRig r;
    r.ws.SettingMode = SettingRfid;
    r.ws.PpciField = 1;
    StandInRfid rfid;
    PPCI w(r.app, rfid);
    w.show();
    QTest::keyClicks(Text(w), "0123456789ABCDEF");
    Click(w, "CmdOK");
    QCOMPARE(r.prompt.Texts(),
             std::vector<std::string>{"Bad Input! It is only allowed no more than 15 characters to enter."});
    QTest::keyClick(Text(w), Qt::Key_Backspace);
    Click(w, "CmdOK");
    QCOMPARE(r.prompt.messages.size(), std::size_t{1});
    QVERIFY(!w.isVisible());
    QCOMPARE(rfid.postamble, QString("0123456789ABCDE"));
    QCOMPARE(List(r.cfg.RfidEdit.CodePostamble),
             Padded({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E'}, 16));
    QCOMPARE(List(r.cfg.RfidEdit.CodePreamble), ByteList(16, 0));
  }

  void aFieldTheReaderLacksWritesNothing() {
    test::ProgramRig r;
    MarkWorkingCopies(r.cfg);
    r.ws.SettingMode = SettingMsr;
    r.ws.PpciField = 10;
    StandInCaller caller;
    const ByteList before = WorkingCopies(r.cfg);
    PPCI w(r.app, caller);
    w.show();
    QCOMPARE(Text(w)->text(), QString());
    QTest::keyClicks(Text(w), "AB");
    Click(w, "CmdOK");
    QVERIFY(!w.isVisible());
    QCOMPARE(WorkingCopies(r.cfg), before);
    QCOMPARE(caller.writes, 0);
  }

  // A token from the list goes to the end of the text wherever the caret is,
  // and stores what the same token typed stores.
  void listedTokensAreAppendedLikeTypedOnes() {
    ByteList typed;
    for (const bool listed : {false, true}) {
      test::ProgramRig r;
      r.ws.SettingMode = SettingMsr;
      r.ws.PpciField = 0;
      StandInCaller caller;
      caller.boxes[0] = "A";
      PPCI w(r.app, caller);
      w.show();
      Text(w)->setCursorPosition(0);
      if (listed) {
        for (int row : {0, 1, 2}) DoubleClickToken(w, row);
        // The keyboard's way to the same: Enter on the chosen token.
        auto* list = test::Child<QListWidget>(w, "lstPrePost");
        list->setCurrentRow(3);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(w.isVisible());
      } else {
        Text(w)->setCursorPosition(1);
        QTest::keyClicks(Text(w), "{BS}{TAB}{CR}{ESC}");
      }
      QCOMPARE(Text(w)->text(), QString("A{BS}{TAB}{CR}{ESC}"));
      Click(w, "CmdOK");
      QCOMPARE(caller.boxes[0], QString("A{BS}{TAB}{CR}{ESC}"));
      const ByteList stored = List(r.cfg.MsrEdit.MsrData.CodePreamble);
      QCOMPARE(stored, Padded({0x41, 8, 9, 13, 27}, 8));
      if (listed) QCOMPARE(stored, typed);
      typed = stored;
    }
  }

  // Esc presses no button and closes nothing, wherever the focus is; Enter in
  // the text is discarded.
  void enterAndEscapeDoNothing() {
    test::ProgramRig r;
    r.ws.SettingMode = SettingMsr;
    r.ws.PpciField = 2;
    StandInCaller caller;
    caller.boxes[2] = "AB";
    PPCI w(r.app, caller);
    w.show();
    QSignalSpy closed(&w, &QDialog::finished);
    for (const char* name : {"txtPrePost", "CmdOK", "CmdCancel", "lstPrePost"}) {
      auto* control = test::Child<QWidget>(w, name);
      control->setFocus();
      // Enter presses a focused button and appends the list's token, so only
      // Esc is tried there.
      const bool text = control == Text(w);
      for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        if (text || key == Qt::Key_Escape) QTest::keyClick(control, key);
    }
    QCOMPARE(Text(w)->text(), QString("AB"));
    QVERIFY(w.isVisible());
    QCOMPARE(closed.count(), 0);
    QVERIFY(r.prompt.messages.empty());
    QCOMPARE(caller.writes, 0);
    QCOMPARE(List(r.cfg.MsrEdit.Track1.CodePreamble), ByteList(8, 0));
  }

  // The token list from the keyboard: taking the focus chooses the first
  // token, the arrow keys choose another, Enter or Space appends the chosen
  // one at the end of the text, as a double click does.
  void tokenListFromTheKeyboard() {
    ReaderAffixWindow a("A");
    PPCI& w = *a.window;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWindow* keys = w.windowHandle();
    QTest::keyClick(keys, Qt::Key_Tab);  // "OK"
    QTest::keyClick(keys, Qt::Key_Tab);
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(test::Child<QListWidget>(w, "lstPrePost")));
    QTest::keyClick(keys, Qt::Key_Return);
    QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_Space);
    QTest::keyClick(keys, Qt::Key_Up);
    QTest::keyClick(keys, Qt::Key_Enter);
    QCOMPARE(Text(w)->text(), QString("A{BS}{CR}{TAB}"));
    QVERIFY(w.isVisible());
    QCOMPARE(a.caller.writes, 0);
  }

  // Pasted text loses its line breaks, as a typed Enter is dropped; the rest
  // passes as typed. Line breaks loaded from the caller's box stay.
  void pastedLineBreaksAreDropped() {
    ReaderAffixWindow a(QString("\x01\n"));
    QLineEdit* box = Text(*a.window);
    box->setFocus();
    box->setCursorPosition(1);
    QApplication::clipboard()->setText("B\r\nC\n\tD\r");
    QTest::keySequence(box, QKeySequence::Paste);
    QCOMPARE(box->text(), QString("\x01"
                                  "BC\tD\n"));
    QCOMPARE(box->cursorPosition(), 5);
    QTest::keyClicks(box, "E");
    QCOMPARE(box->text(), QString("\x01"
                                  "BC\tDE\n"));
  }

  void cancelAndCloseBoxChangeNothing() {
    for (const bool closeBox : {false, true}) {
      test::ProgramRig r;
      MarkWorkingCopies(r.cfg);
      r.ws.SettingMode = SettingRfid;
      r.ws.PpciField = 0;
      StandInRfid rfid;
      rfid.preamble = "AB";
      const ByteList before = WorkingCopies(r.cfg);
      PPCI w(r.app, rfid);
      w.show();
      QTest::keyClicks(Text(w), "CD");
      if (closeBox)
        w.close();
      else
        Click(w, "CmdCancel");
      QVERIFY(!w.isVisible());
      QCOMPARE(w.result(), int(QDialog::Rejected));
      QCOMPARE(rfid.preamble, QString("AB"));
      QCOMPARE(WorkingCopies(r.cfg), before);
    }
  }
};

QTEST_MAIN(PpciWindowTest)
#include "PpciWindowTest.moc"
