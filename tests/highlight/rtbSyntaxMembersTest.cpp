// The highlighting text box's stored design settings and the members that
// pass through to its inner box.
#include <QClipboard>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "HighlightFixture.h"
#include "highlight/ControlError.h"

using namespace zolt;
using zolt::test::ColourCodes;
using zolt::test::Shown;

namespace {

// The number of the error a call raises, 0 when it raises none.
int ErrorOf(const std::function<void()>& call) {
  // Only a ControlError is turned into its number. Any other exception propagates to the test.
  try {
    call();
  } catch (const ControlError& e) { return e.Number(); }
  return 0;
}

// The first argument of each PropertyChanged emission is the property's name; this collects those
// names in emission order.
QStringList Names(const QSignalSpy& spy) {
  QStringList names;
  for (const auto& args : spy) names << args.first().toString();
  return names;
}

// Writes the bytes as the whole file; the check fails the test if the file cannot be opened.
void WriteFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(data);
}

// An unreadable or missing file gives an empty array, so a comparison fails instead of throwing.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Every test slot builds its own Shown window, so no box state carries from one test to the next.
class rtbSyntaxMembersTest : public QObject {
  Q_OBJECT

 private slots:
  void designSettingsRoundTrip();
  void missingSettingsTakeDefaults();
  void initPropertiesClearsStoredValues();
  void runTimeMembersRefusedInDesignMode();
  void containerToldOnlyOfDesignSettings();
  void textRtfRecolours();
  void foreColorAndHWndStoredOnly();
  void selectionFormats();
  void paragraphFormats();
  void protectedTextAndLengthLimit();
  void searchAndMove();
  void filesAndPrinting();
};

void rtbSyntaxMembersTest::designSettingsRoundTrip() {
  Shown s;
  // An empty bag leaves every setting at its default. Writing then stores nothing, because a
  // setting at its default is not written.
  s.box->UserControl_ReadProperties({});
  PropertyBag defaults;
  s.box->UserControl_WriteProperties(defaults);
  QVERIFY2(defaults.isEmpty(), qPrintable(defaults.keys().join(u' ')));

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("loaded.txt"));
  WriteFile(file, "from the file");
  QFont font(QStringLiteral("Monospace"), 17);
  QPixmap icon(16, 16);
  icon.fill(Qt::red);
  // One value for every design setting, each different from its default, so the written bag can be
  // compared key for key.
  const PropertyBag stored{
      {"AutoVerbMenu", true},    {"BackColor", uint(OleRgb(1, 2, 3))},
      {"ForeColor", uint(0xFF)}, {"BorderStyle", 0},
      {"BulletIndent", 90.0f},   {"Enabled", false},
      {"FileName", file},        {"Font", font},
      {"HideSelection", false},  {"hWnd", 4242},
      {"Locked", true},          {"MaxLength", 40},
      {"MouseIcon", icon},       {"MousePointer", Rtf::PointerCustom},
      {"RightMargin", 1500.0f},  {"Text", QStringLiteral("Caps Lock x")},
  };
  // The text colour is taken before reading so that the check further down proves a stored
  // ForeColor never reaches the palette.
  const QColor plainText = s.rtb().palette().color(QPalette::Active, QPalette::Text);
  // The spies exist before the read, so they record what the read itself emits.
  QSignalSpy changes(s.box, &rtbSyntax::PropertyChanged);
  QSignalSpy textChanges(s.box, &rtbSyntax::Change);
  s.box->UserControl_ReadProperties(stored);

  // Applied to the inner box ...
  RichTextBox& rtb = s.rtb();
  QVERIFY(rtb.contextMenuPolicy() == Qt::DefaultContextMenu);
  QCOMPARE(rtb.palette().color(QPalette::Base), QColor(1, 2, 3));
  QCOMPARE(rtb.frameShape(), QFrame::NoFrame);
  QVERIFY(!rtb.isEnabled());
  QCOMPARE(rtb.font().pointSize(), 17);
  QVERIFY(rtb.isReadOnly());
  // RightMargin becomes a fixed wrap width: 1500 gives 100 pixels, 15 units to a pixel.
  QCOMPARE(rtb.lineWrapMode(), QTextEdit::FixedPixelWidth);
  QCOMPARE(rtb.lineWrapColumnOrWidth(), 100);
  // MousePointer set to custom makes the stored icon the viewport's cursor.
  QCOMPARE(rtb.viewport()->cursor().pixmap().toImage(), icon.toImage());
  QCOMPARE(rtb.FileName(), file);
  // ... the text after the file, coloured as a whole ...
  QCOMPARE(s.box->Text(), QStringLiteral("Caps Lock x"));
  // "Caps" and "Lock" are red, the blanks black and "x" blue. This shows the text was coloured
  // after it replaced the loaded file.
  QCOMPARE(ColourCodes(rtb), QStringLiteral("RRRRKRRRRKB"));
  QVERIFY(!s.box->Busy());
  QVERIFY(!textChanges.isEmpty());
  // ... the two stored values kept, not applied ...
  QCOMPARE(s.box->ForeColor(), OleColor{0xFF});
  QCOMPARE(s.box->hWnd(), 4242);
  QCOMPARE(rtb.palette().color(QPalette::Active, QPalette::Text), plainText);
  // ... and only the mouse icon reported, through the control's own property.
  QCOMPARE(Names(changes), QStringList{"MouseIcon"});

  PropertyBag written;
  s.box->UserControl_WriteProperties(written);
  // The written keys match the stored ones exactly: every non-default setting comes back and
  // nothing is added.
  QCOMPARE(written.keys(), stored.keys());
  for (const QString& name : stored.keys()) {
    if (name == u"MouseIcon") {
      // The icon is compared pixel by pixel through its image.
      QCOMPARE(written[name].value<QPixmap>().toImage(), icon.toImage());
    } else {
      QVERIFY2(written[name] == stored[name], qPrintable(name));
    }
  }
}

void rtbSyntaxMembersTest::missingSettingsTakeDefaults() {
  Shown s;
  // The first read sets values that the second read, which leaves them out, must reset.
  s.box->UserControl_ReadProperties(
      {{"Locked", true}, {"ForeColor", uint(5)}, {"hWnd", 9}, {"BackColor", uint(OleRgb(9, 9, 9))}});
  // Missing values, and values of a type that cannot stand for the setting,
  // take their defaults.
  s.box->UserControl_ReadProperties({{"Text", QStringLiteral("Esc")},
                                     {"Locked", QVariant::fromValue(QPixmap())},
                                     {"MaxLength", QStringLiteral("many")}});
  PropertyBag written;
  s.box->UserControl_WriteProperties(written);
  // Locked given as a pixmap and MaxLength given as text fall back to their defaults. Only Text
  // differs from a default, so only Text is written.
  QCOMPARE(written, PropertyBag({{"Text", QStringLiteral("Esc")}}));
  QVERIFY(!s.rtb().isReadOnly());
  QCOMPARE(s.box->ForeColor(), OleColor{0});
  QCOMPARE(s.box->hWnd(), 0);
  QCOMPARE(s.box->BackColor(), kSystemWindowColour);
  // With no BackColor stored, the inner box takes the application palette's base colour.
  QCOMPARE(s.rtb().palette().color(QPalette::Base), QApplication::palette(&s.rtb()).color(QPalette::Base));
  QCOMPARE(s.box->Font(), s.window->font());
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("RRR"));

  // A colour stored as a signed 32-bit number is the same colour.
  s.box->UserControl_ReadProperties({{"BackColor", qint32(kSystemWindowColour)}});
  QCOMPARE(s.box->BackColor(), kSystemWindowColour);
}

// InitProperties resets the two values the control stores itself, ForeColor and hWnd. Locked is
// held by the inner box and survives.
void rtbSyntaxMembersTest::initPropertiesClearsStoredValues() {
  Shown s;
  s.box->SetForeColor(7);
  s.box->SethWnd(8);
  s.box->SetLocked(true);
  s.box->UserControl_InitProperties();
  QCOMPARE(s.box->ForeColor(), OleColor{0});
  QCOMPARE(s.box->hWnd(), 0);
  QVERIFY(s.box->Locked());  // the inner box keeps its own settings
}

// A selection of 1..3 and an HTML snapshot are taken first, so the design-mode pass can show that
// nothing changed.
void rtbSyntaxMembersTest::runTimeMembersRefusedInDesignMode() {
  Shown s;
  s.box->SetText(QStringLiteral("Esc a"));
  s.rtb().SetSelStart(1);
  s.rtb().SetSelLength(2);
  rtbSyntax& c = *s.box;
  struct Member {
    const char* name;
    std::function<void()> read, write;
  };
  const QList<Member> members{
      {"SelAlignment", [&] { c.SelAlignment(); }, [&] { c.SetSelAlignment(Rtf::AlignCenter); }},
      {"SelBold", [&] { c.SelBold(); }, [&] { c.SetSelBold(true); }},
      {"SelItalic", [&] { c.SelItalic(); }, [&] { c.SetSelItalic(true); }},
      {"SelStrikethru", [&] { c.SelStrikethru(); }, [&] { c.SetSelStrikethru(true); }},
      {"SelUnderline", [&] { c.SelUnderline(); }, [&] { c.SetSelUnderline(true); }},
      {"SelBullet", [&] { c.SelBullet(); }, [&] { c.SetSelBullet(true); }},
      {"SelCharOffset", [&] { c.SelCharOffset(); }, [&] { c.SetSelCharOffset(30); }},
      {"SelRTF", [&] { c.SelRTF(); }, [&] { c.SetSelRTF(QStringLiteral("<b>x</b>")); }},
      {"SelTabCount", [&] { c.SelTabCount(); }, [&] { c.SetSelTabCount(1); }},
      {"SelTabs", [&] { c.SelTabs(0); }, [&] { c.SetSelTabs(0, 300); }},
      {"SelColor", [&] { c.SelColor(); }, [&] { c.SetSelColor(uint(OleRgb(0, 128, 0))); }},
      {"SelHangingIndent", [&] { c.SelHangingIndent(); }, [&] { c.SetSelHangingIndent(60); }},
      {"SelIndent", [&] { c.SelIndent(); }, [&] { c.SetSelIndent(60); }},
      {"SelRightIndent", [&] { c.SelRightIndent(); }, [&] { c.SetSelRightIndent(60); }},
      {"SelLength", [&] { c.SelLength(); }, [&] { c.SetSelLength(0); }},
      {"SelStart", [&] { c.SelStart(); }, [&] { c.SetSelStart(0); }},
      {"SelText", [&] { c.SelText(); }, [&] { c.SetSelText(QStringLiteral("zz")); }},
      {"SelProtected", [&] { c.SelProtected(); }, [&] { c.SetSelProtected(true); }},
      {"TextRTF", [&] { c.TextRTF(); }, [&] { c.SetTextRTF(QStringLiteral("<i>y</i>")); }},
  };
  const QString html = s.rtb().toHtml();
  QSignalSpy changes(s.box, &rtbSyntax::PropertyChanged);

  // In design mode every getter raises GetNotSupported and every setter raises SetNotSupported,
  // before anything reaches the inner box.
  c.SetDesignMode(true);
  for (const Member& m : members) {
    QCOMPARE_EQ(ErrorOf(m.read), ErrorNumber::GetNotSupported);
    QCOMPARE_EQ(ErrorOf(m.write), ErrorNumber::SetNotSupported);
  }
  // Nothing reached the inner box.
  QCOMPARE(s.rtb().toHtml(), html);
  QCOMPARE(s.rtb().SelStart(), 1);
  QCOMPARE(s.rtb().SelLength(), 2);

  // At run time every one passes through (SelTabs after a tab stop exists).
  c.SetDesignMode(false);
  for (const Member& m : members) {
    c.SetSelTabCount(1);
    QVERIFY2(ErrorOf(m.read) == 0, m.name);
    QVERIFY2(ErrorOf(m.write) == 0, m.name);
  }
  // The last write in the list is SetTextRTF("<i>y</i>"), so the text ends as "y". Run-time
  // members emit no PropertyChanged.
  QCOMPARE(s.box->Text(), QStringLiteral("y"));
  QVERIFY(changes.isEmpty());
}

// Each write gets a fresh spy. Design settings report their own name, even for an empty FileName.
// Run-time members and methods such as Find report nothing.
void rtbSyntaxMembersTest::containerToldOnlyOfDesignSettings() {
  Shown s;
  rtbSyntax& c = *s.box;
  c.SetText(QStringLiteral("Esc"));
  struct Write {
    const char* reported;  // nullptr: nothing
    std::function<void()> write;
  };
  const QList<Write> writes{
      {"AutoVerbMenu", [&] { c.SetAutoVerbMenu(true); }},
      {"BackColor", [&] { c.SetBackColor(OleRgb(200, 200, 200)); }},
      {"ForeColor", [&] { c.SetForeColor(OleRgb(0, 0, 255)); }},
      {"BorderStyle", [&] { c.SetBorderStyle(0); }},
      {"BulletIndent", [&] { c.SetBulletIndent(120); }},
      {"Enabled", [&] { c.SetEnabled(true); }},
      {"FileName", [&] { c.SetFileName(QString()); }},
      {"Font", [&] { c.SetFont(QFont(QStringLiteral("Serif"), 11)); }},
      {"HideSelection", [&] { c.SetHideSelection(false); }},
      {"hWnd", [&] { c.SethWnd(3); }},
      {"Locked", [&] { c.SetLocked(true); }},
      {"MaxLength", [&] { c.SetMaxLength(10); }},
      {"MouseIcon", [&] { c.SetMouseIcon(QPixmap()); }},
      {"MousePointer", [&] { c.SetMousePointer(2); }},
      {"RightMargin", [&] { c.SetRightMargin(3000); }},
      {"Text", [&] { c.SetText(QStringLiteral("Tab")); }},
      {nullptr, [&] { c.SetSelColor(uint(0)); }},
      {nullptr, [&] { c.SetSelStart(1); }},
      {nullptr, [&] { c.SetSelText(QStringLiteral("x")); }},
      {nullptr, [&] { c.SetTextRTF(QStringLiteral("Esc")); }},
      {nullptr, [&] { c.Refresh(); }},
      {nullptr, [&] { c.Find(QStringLiteral("s")); }},
  };
  for (const Write& w : writes) {
    QSignalSpy changes(s.box, &rtbSyntax::PropertyChanged);
    w.write();
    QCOMPARE(Names(changes), w.reported ? QStringList{QString::fromLatin1(w.reported)} : QStringList());
  }
  // Each design property reads back from the inner box.
  QVERIFY(c.AutoVerbMenu() && c.Locked() && !c.HideSelection());
  QCOMPARE(c.BackColor(), OleRgb(200, 200, 200));
  QCOMPARE(c.BorderStyle(), 0);
  QCOMPARE(c.BulletIndent(), 120.0f);
  QCOMPARE(c.Font().family(), QStringLiteral("Serif"));
  QCOMPARE(c.MaxLength(), 10);
  QCOMPARE(c.MousePointer(), 2);
  QCOMPARE(c.RightMargin(), 3000.0f);
  // Values the inner box cannot take are refused.
  QCOMPARE(ErrorOf([&] { c.SetBorderStyle(2); }), ErrorNumber::InvalidPropertyValue);
  QCOMPARE(ErrorOf([&] { c.SetMaxLength(-1); }), ErrorNumber::InvalidPropertyValue);
  QCOMPARE(ErrorOf([&] { c.SetMousePointer(16); }), ErrorNumber::InvalidPropertyValue);
}

void rtbSyntaxMembersTest::textRtfRecolours() {
  Shown s;
  QSignalSpy changes(s.box, &rtbSyntax::PropertyChanged);
  // The markup's green colour is dropped. The box recolours the plain text: "Esc" red, "a" blue,
  // the blanks and "1" black.
  s.box->SetTextRTF(QStringLiteral("<p><span style=\"color:#008000\">Esc</span> <b>a</b> 1</p>"));
  QCOMPARE(s.box->Text(), QStringLiteral("Esc a 1"));
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("RRRKBKK"));
  QVERIFY(s.box->SelBold() == false);
  QVERIFY(changes.isEmpty());
  // TextRTF gives the content back as rich text.
  QVERIFY(Qt::mightBeRichText(s.box->TextRTF()));
}

// ForeColor and hWnd start at 0 and are only stored. hWnd reports 0 even though the inner box has
// a real window id.
void rtbSyntaxMembersTest::foreColorAndHWndStoredOnly() {
  Shown s;
  QCOMPARE(s.box->ForeColor(), OleColor{0});
  QCOMPARE(s.box->hWnd(), 0);
  QVERIFY(s.rtb().winId() != 0);  // the inner box has a window of its own, not reported

  s.box->SetText(QStringLiteral("a b"));
  const QPalette palette = s.rtb().palette();
  s.box->SetForeColor(OleRgb(0, 255, 0));
  s.box->SethWnd(1234);
  QCOMPARE(s.box->ForeColor(), OleRgb(0, 255, 0));
  QCOMPARE(s.box->hWnd(), 1234);
  // Storing a ForeColor leaves the palette as it was, and the words "a" and "b" stay blue.
  QCOMPARE(s.rtb().palette(), palette);
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("BKB"));
}

void rtbSyntaxMembersTest::selectionFormats() {
  Shown s;
  rtbSyntax& c = *s.box;
  c.SetText(QStringLiteral("Esc A"));
  QSignalSpy textChanges(s.box, &rtbSyntax::Change);

  c.SetSelStart(0);
  c.SetSelLength(5);
  // A selection with red, black and blue characters has no single colour, so SelColor is null.
  QVERIFY(c.SelColor().isNull());  // red, black and blue
  QCOMPARE(c.SelText(), QStringLiteral("Esc A"));
  c.SetSelLength(3);
  QCOMPARE(c.SelColor().toUInt(), uint(OleRgb(255, 0, 0)));
  c.SetSelColor(uint(OleRgb(0, 128, 0)));
  c.SetSelBold(true);
  // A colour set through the selection is kept: "Esc" turns green and is not recoloured, while "
  // A" keeps black and blue.
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("GGGKB"));
  QVERIFY(c.SelBold());
  QVERIFY(textChanges.isEmpty());  // formats are no change of the text

  c.SetSelCharOffset(60);
  QCOMPARE(c.SelCharOffset().toInt(), 60);
  // Four characters take in the blank, which has no offset, so the mixed selection reads null.
  c.SetSelLength(4);
  QVERIFY(c.SelCharOffset().isNull());

  // Positions out of range.
  QCOMPARE(ErrorOf([&] { c.SetSelStart(-1); }), ErrorNumber::InvalidPropertyValue);
  c.SetSelStart(2);
  c.SetSelLength(std::numeric_limits<std::int32_t>::max());
  // From start 2 in the five-character "Esc A", at most 3 characters remain.
  QCOMPARE(c.SelLength(), 3);
  c.SetSelStart(99);
  // A start of 99 clamps to the text length, 5.
  QCOMPARE(c.SelStart(), 5);
}

void rtbSyntaxMembersTest::paragraphFormats() {
  Shown s;
  rtbSyntax& c = *s.box;
  c.SetText(QStringLiteral("one\ntwo"));

  c.SetSelTabCount(2);
  QCOMPARE(c.SelTabCount(), 2);
  // After the count is set to 2, the second stop reads 1440.
  QCOMPARE(c.SelTabs(1), 1440);
  c.SetSelTabs(0, 300);
  QCOMPARE(c.SelTabs(0), 300);
  // With two stops, index 2 is out of range, and so is -1.
  QCOMPARE(ErrorOf([&] { c.SelTabs(2); }), ErrorNumber::InvalidPropertyArrayIndex);
  QCOMPARE(ErrorOf([&] { c.SetSelTabs(-1, 0); }), ErrorNumber::InvalidPropertyArrayIndex);
  QCOMPARE(ErrorOf([&] { c.SetSelTabCount(Rtf::MaxTabs + 1); }), ErrorNumber::InvalidPropertyValue);

  c.SetSelIndent(300);
  c.SetSelHangingIndent(150);
  c.SetSelRightIndent(45);
  QCOMPARE(c.SelIndent(), 300);
  QCOMPARE(c.SelHangingIndent(), 150);
  QCOMPARE(c.SelRightIndent(), 45);

  c.SetSelAlignment(Rtf::AlignCenter);
  QCOMPARE(c.SelAlignment(), Rtf::AlignCenter);
  // Only the alignments up to AlignCenter are accepted; 3 is refused.
  QCOMPARE(ErrorOf([&] { c.SetSelAlignment(3); }), ErrorNumber::InvalidPropertyValue);

  c.SetSelBullet(true);
  QCOMPARE(c.SelBullet(), QVariant(true));
  // Six characters from the start cover "one\ntw". The first line is bulleted and the second is
  // not, so the result is mixed.
  c.SetSelLength(6);  // both lines, one of them bulleted
  QVERIFY(c.SelBullet().isNull());
  c.SetSelBullet(false);
  QCOMPARE(c.SelBullet(), QVariant(false));
  // Bullets are a paragraph format and add no characters to the text.
  QCOMPARE(c.Text(), QStringLiteral("one\ntwo"));
}

void rtbSyntaxMembersTest::protectedTextAndLengthLimit() {
  Shown s;
  rtbSyntax& c = *s.box;
  c.SetText(QStringLiteral("Esc a"));
  c.SetSelStart(0);
  c.SetSelLength(3);
  c.SetSelProtected(true);
  QCOMPARE(c.SelProtected(), QVariant(true));
  c.SetSelLength(5);
  // The five characters mix protected "Esc" with unprotected " a", so the result reads null.
  QVERIFY(c.SelProtected().isNull());

  // The operator cannot change protected characters ...
  c.SetSelStart(1);
  QTest::keyClick(&s.rtb(), Qt::Key_X);
  QTest::keyClick(&s.rtb(), Qt::Key_Backspace);
  QTest::keyClick(&s.rtb(), Qt::Key_Tab);
  c.SetSelStart(4);
  // With the caret at 4, Backspace deletes the blank at 3: "Esc a" becomes "Esca".
  QTest::keyClick(&s.rtb(), Qt::Key_Backspace);  // the blank after them goes
  QCOMPARE(c.Text(), QStringLiteral("Esca"));
  // Now Backspace would delete "c" at 2, which is protected, so nothing changes.
  QTest::keyClick(&s.rtb(), Qt::Key_Backspace);  // "c" is protected
  QCOMPARE(c.Text(), QStringLiteral("Esca"));
  // ... but the program can, and a new text is not protected.
  c.SetSelStart(1);
  c.SetText(QStringLiteral("new"));
  QCOMPARE(c.Text(), QStringLiteral("new"));
  QCOMPARE(c.SelProtected(), QVariant(false));

  // A length limit holds what the operator types, pastes and tabs in.
  c.SetMaxLength(5);
  c.SetSelStart(3);
  QTest::keyClicks(&s.rtb(), QStringLiteral("xyz"));
  // "new" leaves room for two of the three typed characters, so "z" is dropped.
  QCOMPARE(c.Text(), QStringLiteral("newxy"));
  QTest::keyClick(&s.rtb(), Qt::Key_Tab);
  QCOMPARE(c.Text(), QStringLiteral("newxy"));
  c.SetSelStart(0);
  c.SetSelLength(2);
  QGuiApplication::clipboard()->setText(QStringLiteral("1234"));
  s.rtb().paste();
  // Replacing "ne" frees two places, so only "12" of the pasted "1234" goes in.
  QCOMPARE(c.Text(), QStringLiteral("12wxy"));
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("KKKKK"));
}

void rtbSyntaxMembersTest::searchAndMove() {
  Shown s;
  rtbSyntax& c = *s.box;
  c.SetText(QStringLiteral("Caps Lock\nNum Lock\nx"));

  // The search ignores case by default and selects the match: "lock" is found at 5 with length 4.
  QCOMPARE(c.Find(QStringLiteral("lock")), 5);
  QCOMPARE(c.SelStart(), 5);
  QCOMPARE(c.SelLength(), 4);
  // From 6 the next match is in "Num Lock", at 10 + 4 = 14. An end of 15 is too short to hold that
  // match, so the result is -1.
  QCOMPARE(c.Find(QStringLiteral("lock"), 6), 14);
  QCOMPARE(c.Find(QStringLiteral("lock"), 6, 15), -1);
  QCOMPARE(c.Find(QStringLiteral("lock"), 0, {}, Rtf::FindMatchCase), -1);
  c.SetSelStart(0);
  // FindNoHighlight returns the position, 10, but leaves the selection at 0.
  QCOMPARE(c.Find(QStringLiteral("Num"), {}, {}, Rtf::FindNoHighlight), 10);
  QCOMPARE(c.SelStart(), 0);
  // "Loc" is only part of the word "Lock", so a whole-word search finds nothing.
  QCOMPARE(c.Find(QStringLiteral("Loc"), 0, {}, Rtf::FindWholeWord), -1);

  QCOMPARE(c.GetLineFromChar(0), 0);
  QCOMPARE(c.GetLineFromChar(12), 1);
  // Position 19 is the "x" after two lines of 10 and 9 characters. Any position past the end gives
  // the last line.
  QCOMPARE(c.GetLineFromChar(19), 2);
  QCOMPARE(c.GetLineFromChar(500), 2);

  // Span selects over a set of characters, UpTo moves the caret up to one.
  c.SetSelStart(0);
  c.Span(QStringLiteral("aCps"));
  QCOMPARE(c.SelText(), QStringLiteral("Caps"));
  c.SetSelStart(7);
  // From 7, the "c" of "Lock", these flags select backward over "o" and "L" and stop at the blank
  // at 4, giving "Lo".
  c.Span(QStringLiteral(" \n"), false, true);
  QCOMPARE(c.SelText(), QStringLiteral("Lo"));
  c.SetSelStart(0);
  c.UpTo(QStringLiteral("\n"));
  // The caret moves forward to the line end at 9 and selects nothing.
  QCOMPARE(c.SelStart(), 9);
  QCOMPARE(c.SelLength(), 0);
  c.UpTo(QStringLiteral("N\n"), true, true);
  // From 9 these flags move over "\n" and "N", both in the set, and stop at 11, the "u".
  QCOMPARE(c.SelStart(), 11);
  c.SetSelStart(12);
  c.UpTo(QStringLiteral("\n"), false);
  // Moving backward from 12, the caret stops at 10, just after the line end at 9.
  QCOMPARE(c.SelStart(), 10);
}

void rtbSyntaxMembersTest::filesAndPrinting() {
  Shown s;
  rtbSyntax& c = *s.box;
  QTemporaryDir dir;
  const QString text = dir.filePath(QStringLiteral("keys.txt"));
  const QString rich = dir.filePath(QStringLiteral("keys.html"));
  c.SetText(QStringLiteral("Esc a"));
  // FileText writes the plain characters. Without a type the file is written as rich text.
  c.SaveFile(text, Rtf::FileText);
  c.SaveFile(rich);
  QCOMPARE(ReadFile(text), QByteArray("Esc a"));
  QVERIFY(Qt::mightBeRichText(QString::fromUtf8(ReadFile(rich))));

  c.SetText(QString());
  QSignalSpy changes(s.box, &rtbSyntax::Change);
  c.LoadFile(text, Rtf::FileText);
  QCOMPARE(c.Text(), QStringLiteral("Esc a"));
  QCOMPARE(c.FileName(), text);
  // Loading emits exactly one Change and the text is coloured as usual.
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("RRRKB"));  // coloured after the reported change
  QCOMPARE(changes.count(), 1);
  c.SetText(QString());
  c.LoadFile(rich);
  QCOMPARE(c.Text(), QStringLiteral("Esc a"));
  QCOMPARE(ColourCodes(s.rtb()), QStringLiteral("RRRKB"));

  QCOMPARE(ErrorOf([&] { c.LoadFile(dir.filePath(QStringLiteral("none.txt"))); }), ErrorNumber::FileNotFound);
  QCOMPARE(ErrorOf([&] { c.LoadFile(text); }), ErrorNumber::InvalidFileFormat);  // plain text read as rich
  QCOMPARE(ErrorOf([&] { c.LoadFile(text, 7); }), ErrorNumber::InvalidPropertyValue);
  QCOMPARE(ErrorOf([&] { c.SaveFile(dir.filePath(QStringLiteral("no/such/dir.txt"))); }), ErrorNumber::PathFileAccess);
  // Each failed call leaves FileName at the last file loaded successfully.
  QCOMPARE(c.FileName(), rich);  // a failed load leaves the name as it was

  const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
  {
    QPdfWriter writer(pdf);
    c.SetSelStart(0);
    c.SetSelLength(3);
    c.SelPrint(&writer);
  }
  QVERIFY(ReadFile(pdf).startsWith("%PDF"));
  // Printing to no device is refused with InvalidPropertyValue.
  QCOMPARE(ErrorOf([&] { c.SelPrint(nullptr); }), ErrorNumber::InvalidPropertyValue);
}

// QTEST_MAIN creates the application object that the shown windows and the clipboard need.
QTEST_MAIN(rtbSyntaxMembersTest)
#include "rtbSyntaxMembersTest.moc"
