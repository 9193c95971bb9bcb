// The highlighting text box: the colours of words, setting the text, the Tab
// key, re-colouring after an edit, and the events.
#include <QClipboard>
#include <QtTest>

#include "HighlightFixture.h"
#include "highlight/Tokens.h"

using namespace zolt;
using zolt::test::ColourCodes;
using zolt::test::PaintGreen;
using zolt::test::Shown;

namespace {

// The multi-line text of the edit tests and its colours, line by line.
const QString kLines = QStringLiteral("Esc A\nCaps Lock\nx y\nF1 F2");
const QString kLinesColoured = QStringLiteral("RRRKB.RRRRKRRRR.BKB.RRKRR");

}  // namespace

class rtbSyntaxTest : public QObject {
  Q_OBJECT

 private slots:
  void wordLists();
  void innerBoxFillsControl();
  void wordColours_data();
  void wordColours();
  void lineColours_data();
  void lineColours();
  void settingTextKeepsSelection();
  void shorterTextAfterLongerOne();
  void tabKey();
  void editRecoloursLinesBetweenCarets_data();
  void editRecoloursLinesBetweenCarets();
  void sameTextReplacedRecoloured_data();
  void sameTextReplacedRecoloured();
  void undoKeepsColours();
  void events();
};

void rtbSyntaxTest::wordLists() {
  const QString chars = QString::fromUtf16(CharList);
  const QString names = QString::fromUtf16(KeyNameList);
  QCOMPARE(chars.size(), 95);
  QCOMPARE(names.size(), 397);
  QCOMPARE(chars.split(u' ', Qt::SkipEmptyParts).size(), 47);
  QCOMPARE(names.split(u' ', Qt::SkipEmptyParts).size(), 75);
  for (const QString& list : {chars, names}) {
    QVERIFY(list.startsWith(u' ') && list.endsWith(u' '));
    QVERIFY(!list.contains(QStringLiteral("  ")));
  }
}

void rtbSyntaxTest::innerBoxFillsControl() {
  Shown s;
  s.box->resize(233, 47);
  QCOMPARE(s.rtb().geometry(), QRect(0, 0, 233, 47));
  QCOMPARE(s.box->ColorChar(), OleRgb(0, 0, 255));
  QCOMPARE(s.box->ColorKeyName(), OleRgb(255, 0, 0));
  QCOMPARE(s.box->ColorSeparator(), OleColor{0});
  QCOMPARE(s.box->ColorPlain(), OleColor{0});
}

void rtbSyntaxTest::wordColours_data() {
  QTest::addColumn<QString>("word");
  QTest::addColumn<QChar>("colour");
  const auto row = [](const char* word, char colour) {
    QTest::newRow(word) << QString::fromLatin1(word) << QChar(colour);
  };
  // Letter case is ignored.
  row("Esc", 'R');
  row("esc", 'R');
  row("PADENTER", 'R');
  row("a", 'B');
  row("Z", 'B');
  // "}" is in both lists; the character list wins.
  row("}", 'B');
  row("{", 'B');
  for (const char* group : {"Shift(L){", "Shift(R){", "Ctrl(L){", "Ctrl(R){", "Alt(L){", "Alt(R){"}) row(group, 'R');
  for (const char* plain : {"AltGr{", "Shift(L)", "Ctrl(L)", "Alt(L)", "KP1", "KP+", "KPEnter", "F13", "ab", "Esc{"})
    row(plain, 'K');
  for (const char* plain : {"0", "1", "9", "-", "=", ";", ",", "."}) row(plain, 'K');
  for (const char* listed : {"!", "@", ":", "\"", "?", "|", "~"}) row(listed, 'B');
  // The national characters (é Ü ß £ µ §) are listed nowhere, whatever their case.
  for (const char* national : {"\xE9", "\xDC", "\xDF", "\xA3", "\xB5", "\xA7"})
    QTest::addRow("national %02X", static_cast<unsigned char>(*national))
        << QString::fromLatin1(national) << QChar('K');
  // Names of several words, word by word.
  for (const char* part : {"Caps", "Lock", "Num", "Scroll", "Back", "space", "Print", "Screen", "Window", "Function",
                           "Page", "Up", "Down"})
    row(part, 'R');
  for (const char* name : {"pad", "pad/", "Pad/", "pad.", "Windows(L)", "NULL", "F1", "F12", "SK4", "PgUp", "Tab"})
    row(name, 'R');
}

void rtbSyntaxTest::wordColours() {
  QFETCH(QString, word);
  QFETCH(QChar, colour);
  Shown s;
  s.box->SetText(word + u' ');
  QCOMPARE(ColourCodes(s.rtb()), QString(word.size(), colour) + u'K');
}

void rtbSyntaxTest::lineColours_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("colours");
  QTest::newRow("empty") << QString() << QString();
  QTest::newRow("blanks only") << QStringLiteral("   ") << QStringLiteral("KKK");
  QTest::newRow("run of blanks, tab, last blank")
      << QStringLiteral("A  Caps Lock\tx ") << QStringLiteral("BKKRRRRKRRRRKBK");
  QTest::newRow("last word without blank") << QStringLiteral("x Esc") << QStringLiteral("BKRRR");
  QTest::newRow("rendered string") << QStringLiteral("Shift(L){ a } AltGr{ 2 } ")
                                   << QStringLiteral("RRRRRRRRRKBKBKKKKKKKKKKBK");
  QTest::newRow("several lines") << kLines << kLinesColoured;
}

void rtbSyntaxTest::lineColours() {
  QFETCH(QString, text);
  QFETCH(QString, colours);
  Shown s;
  s.box->SetText(text);
  QCOMPARE(s.box->Text(), text);
  QCOMPARE(ColourCodes(s.rtb()), colours);
}

void rtbSyntaxTest::settingTextKeepsSelection() {
  Shown s;
  QSignalSpy changed(s.box, &rtbSyntax::PropertyChanged);
  s.box->SetText(QStringLiteral("Esc A Tab"));
  // What the box left after the replacement, and the text reported changed.
  QCOMPARE(s.rtb().SelStart(), 0);
  QCOMPARE(s.rtb().SelLength(), 0);
  QCOMPARE(changed.count(), 1);
  QCOMPARE(changed.first().first().toString(), QStringLiteral("Text"));

  // A full re-colouring puts back any selection, and colours everything.
  s.rtb().SetSelStart(4);
  s.rtb().SetSelLength(3);
  PaintGreen(s.rtb());
  s.box->HighlightRefresh();
  QCOMPARE(s.rtb().SelStart(), 4);
  QCOMPARE(s.rtb().SelLength(), 3);
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("RRRKBKRRR"));
  QVERIFY(!s.box->Busy());
  QVERIFY(s.rtb().updatesEnabled());
}

void rtbSyntaxTest::shorterTextAfterLongerOne() {
  Shown s;
  s.box->SetText(kLines + QStringLiteral(" Print Screen"));
  // The caret at the end of the long text, then a short text: the old caret
  // position lies beyond the new end.
  s.rtb().SetSelStart(static_cast<int>(s.box->Text().size()));
  s.box->SetText(QStringLiteral("Esc A"));
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("RRRKB"));

  // Several lines after a caret move in the middle: every line coloured.
  s.rtb().SetSelStart(3);
  s.box->SetText(kLines);
  QCOMPARE(ColourCodes(s.rtb()), kLinesColoured);
}

void rtbSyntaxTest::tabKey() {
  Shown s;
  QList<QPair<int, int>> keyDowns;
  bool keepTabOut = false;
  connect(s.box, &rtbSyntax::KeyDown, s.box, [&](qint16& keyCode, qint16& shift) {
    keyDowns.append({keyCode, shift});
    if (keepTabOut) keyCode = 0;
  });

  s.box->SetText(QStringLiteral("AB"));
  s.rtb().SetSelStart(1);
  QTest::keyClick(&s.rtb(), Qt::Key_Tab);
  QCOMPARE(s.box->Text(), QStringLiteral("A\tB"));
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("BKB"));  // the tab separates two words
  QCOMPARE(keyDowns.last(), qMakePair(9, 0));

  // Shift+Tab is a Tab too; it replaces the selection.
  s.rtb().SetSelStart(0);
  s.rtb().SetSelLength(1);
  QTest::keyClick(&s.rtb(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(s.box->Text(), QStringLiteral("\t\tB"));
  QCOMPARE(keyDowns.last(), qMakePair(9, 1));

  // A container that takes the key keeps the Tab out.
  keepTabOut = true;
  QTest::keyClick(&s.rtb(), Qt::Key_Tab);
  QCOMPARE(s.box->Text(), QStringLiteral("\t\tB"));

  // A locked box takes no Tab.
  keepTabOut = false;
  s.box->SetLocked(true);
  QTest::keyClick(&s.rtb(), Qt::Key_Tab);
  QCOMPARE(s.box->Text(), QStringLiteral("\t\tB"));
}

void rtbSyntaxTest::editRecoloursLinesBetweenCarets_data() {
  QTest::addColumn<int>("earlierCaret");  // -1: none
  QTest::addColumn<int>("caret");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("colours");
  // kLines: "Esc A" 0-4, "Caps Lock" 6-14, "x y" 16-18, "F1 F2" 20-24.
  QTest::newRow("typing inside a line: that line")
      << -1 << 17 << int(Qt::Key_Q) << QStringLiteral("GGGGG.GGGGGGGGG.KKKB.GGGGG");
  QTest::newRow("typing at a line's start: the line before too")
      << -1 << 16 << int(Qt::Key_Q) << QStringLiteral("GGGGG.RRRRKRRRR.KKKB.GGGGG");
  QTest::newRow("delete at the later of two carets: the lines from the earlier")
      << 2 << 17 << int(Qt::Key_Delete) << QStringLiteral("RRRKB.RRRRKRRRR.KK.GGGGG");
  QTest::newRow("delete with the earlier caret after the later one")
      << 22 << 7 << int(Qt::Key_Delete) << QStringLiteral("GGGGG.KKKKRRRR.BKB.RRKRR");
}

void rtbSyntaxTest::editRecoloursLinesBetweenCarets() {
  QFETCH(int, earlierCaret);
  QFETCH(int, caret);
  QFETCH(int, key);
  QFETCH(QString, colours);
  Shown s;
  s.box->SetText(kLines);
  PaintGreen(s.rtb());
  if (earlierCaret >= 0) s.rtb().SetSelStart(earlierCaret);
  s.rtb().SetSelStart(caret);
  QTest::keyClick(&s.rtb(), Qt::Key(key));
  QCOMPARE(ColourCodes(s.rtb()), colours);
}

void rtbSyntaxTest::sameTextReplacedRecoloured_data() {
  QTest::addColumn<int>("how");  // 0 SelText, 1 paste, 2 typed
  QTest::addColumn<int>("start");
  QTest::addColumn<QString>("same");
  QTest::newRow("SelText") << 0 << 2 << QStringLiteral("c a");
  QTest::newRow("paste") << 1 << 2 << QStringLiteral("c a");
  QTest::newRow("typed") << 2 << 4 << QStringLiteral("a");
}

// A selection replaced by the very same characters is still a change of the
// text: the new characters take the format before them and are coloured again.
void rtbSyntaxTest::sameTextReplacedRecoloured() {
  QFETCH(int, how);
  QFETCH(int, start);
  QFETCH(QString, same);
  Shown s;
  s.box->SetText(QStringLiteral("Esc a"));
  QSignalSpy changes(s.box, &rtbSyntax::Change);
  s.rtb().SetSelStart(start);
  s.rtb().SetSelLength(static_cast<int>(same.size()));
  if (how == 0) {
    s.box->SetSelText(same);
  } else if (how == 1) {
    QGuiApplication::clipboard()->setText(same);
    s.rtb().paste();
  } else {
    QTest::keyClicks(&s.rtb(), same);
  }
  QCOMPARE(s.box->Text(), QStringLiteral("Esc a"));
  QCOMPARE(changes.count(), 1);
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("RRRKB"));
}

void rtbSyntaxTest::undoKeepsColours() {
  Shown s;
  s.box->SetText(QStringLiteral("x "));
  s.rtb().SetSelStart(2);
  QTest::keyClicks(&s.rtb(), QStringLiteral("Es"));
  QTest::keyClick(&s.rtb(), Qt::Key_C);
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("BKRRR"));
  // Undo takes back one typed character with its colours; redo brings both back.
  QTest::keyClick(&s.rtb(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(s.box->Text(), QStringLiteral("x Es"));
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("BKKK"));
  QTest::keyClick(&s.rtb(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(s.box->Text(), QStringLiteral("x E"));
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("BKB"));
  s.rtb().redo();
  s.rtb().redo();
  QCOMPARE(s.box->Text(), QStringLiteral("x Esc"));
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("BKRRR"));
  // The text written through the control is where undo stops.
  s.rtb().undo();
  s.rtb().undo();
  s.rtb().undo();
  s.rtb().undo();
  QCOMPARE(s.box->Text(), QStringLiteral("x "));
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("BK"));
}

void rtbSyntaxTest::events() {
  Shown s;
  s.box->SetText(QStringLiteral("A"));
  QStringList log;
  connect(s.box, &rtbSyntax::Change, s.box, [&] { log << QStringLiteral("Change"); });
  connect(s.box, &rtbSyntax::SelChange, s.box, [&] { log << QStringLiteral("SelChange"); });
  connect(s.box, &rtbSyntax::Click, s.box, [&] { log << QStringLiteral("Click"); });
  connect(s.box, &rtbSyntax::DblClick, s.box, [&] { log << QStringLiteral("DblClick"); });
  connect(s.box, &rtbSyntax::KeyDown, s.box,
          [&](qint16& k, qint16& sh) { log << QStringLiteral("KeyDown %1 %2").arg(k).arg(sh); });
  connect(s.box, &rtbSyntax::KeyUp, s.box,
          [&](qint16& k, qint16& sh) { log << QStringLiteral("KeyUp %1 %2").arg(k).arg(sh); });
  qint16 replaceWith = -1;
  connect(s.box, &rtbSyntax::KeyPress, s.box, [&](qint16& a) {
    log << QStringLiteral("KeyPress %1").arg(a);
    if (replaceWith >= 0) a = replaceWith;
  });
  const auto mouse = [&](const char* name) {
    return [&log, name](qint16& b, qint16& sh, float& x, float& y) {
      log << QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(name)).arg(b).arg(sh).arg(x).arg(y);
    };
  };
  connect(s.box, &rtbSyntax::MouseDown, s.box, mouse("MouseDown"));
  connect(s.box, &rtbSyntax::MouseUp, s.box, mouse("MouseUp"));

  // A typed character: the caret's move is reported before the change.
  s.rtb().SetSelStart(1);
  log.clear();
  QTest::keyClick(&s.rtb(), Qt::Key_B, Qt::ShiftModifier);
  QCOMPARE(log, QStringList({"KeyDown 16 1", "KeyDown 66 1", "KeyPress 98", "SelChange", "Change", "KeyUp 66 1",
                             "KeyUp 16 0"}));
  QCOMPARE(s.box->Text(), QStringLiteral("Ab"));

  // The container changes or drops the typed character.
  replaceWith = 'c';
  QTest::keyClick(&s.rtb(), Qt::Key_D);
  replaceWith = 0;
  QTest::keyClick(&s.rtb(), Qt::Key_E);
  QCOMPARE(s.box->Text(), QStringLiteral("Abc"));
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("KKK"));

  // Mouse positions in twips within the box.
  log.clear();
  const QPoint at(4, 6);
  QTest::mouseClick(s.rtb().viewport(), Qt::LeftButton, Qt::ControlModifier, at);
  QCOMPARE(log.filter(QRegularExpression("Mouse|Click")),
           QStringList({"MouseDown 1 2 60 90", "MouseUp 1 2 60 90", "Click"}));
  log.clear();
  QTest::mouseDClick(s.rtb().viewport(), Qt::LeftButton, {}, at);
  QVERIFY(log.contains(QStringLiteral("DblClick")));
}

QTEST_MAIN(rtbSyntaxTest)
#include "rtbSyntaxTest.moc"
