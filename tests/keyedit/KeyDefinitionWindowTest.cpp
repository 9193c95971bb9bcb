// The eight key definition windows through their controls: mouse, keyboard
// and the actions an assistive technology invokes.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "ConfigFixtures.h"
#include "ProgramRig.h"
#include "highlight/rtbSyntax.h"
#include "keyedit/KeyDefinitionWindow.h"
#include "keyedit/KeyEditNavigation.h"
#include "keyedit/LatchButton.h"
#include "keyedit/WrapButton.h"
#include "ui_KeyDefinitionWindow.h"
#include "widgets/QtCodePage.h"

using namespace zolt;

namespace {

constexpr int kA = 43, kS = 44, kSeven = 21, kInsert = 72;

struct Rig : test::ProgramRig {
  explicit Rig(std::int16_t country = CountryUS) {
    test::StartUp(cfg, layouts, country);
    ws.SettingMode = SettingKey;
    ws.CurrentKey = 12;
    ws.CurrentLayer = 1;
  }
};

QString TextOf(KeyDefinitionWindow& w) { return w.ui().rtbItem->Text(); }

void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// What an assistive technology does with a button: its first action
// ("Press", or "Toggle" for a latching one).
void Invoke(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  QVERIFY(iface && iface->actionInterface());
  const QStringList actions = iface->actionInterface()->actionNames();
  QVERIFY(!actions.isEmpty());
  // "Press" clicks the button after a short animation.
  auto* button = qobject_cast<QAbstractButton*>(w);
  QSignalSpy clicked(button, &QAbstractButton::clicked);
  iface->actionInterface()->doAction(actions.first());
  if (actions.first() == QAccessibleActionInterface::pressAction()) QVERIFY(clicked.count() == 1 || clicked.wait(2000));
}

}  // namespace

class KeyDefinitionWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Each window: its name and caption, its Alt captions, its keys once each
  // and apart, captioned from the layout's table.
  void eightWindowsFromOneDesign() {
    for (const DefinitionWindowInfo& info : DefinitionWindows()) {
      Rig r(static_cast<std::int16_t>(info.FormCountry));
      KeyDefinitionWindow w(r.app, info.FormCountry);
      QCOMPARE(w.objectName(), QString(info.Name));
      QCOMPARE(w.windowTitle(), QString(info.Caption));
      QCOMPARE(w.Latch(GroupPair::Alt, 0)->text(), QString(info.AltCaptions[0]));
      QCOMPARE(w.Latch(GroupPair::Alt, 1)->text(), QString(info.AltCaptions[1]));
      QCOMPARE(w.Latch(GroupPair::Shift, 1)->objectName(), QString("BtnShift(1)"));
      QCOMPARE(w.Latch(GroupPair::Ctrl, 0)->accessibleName(), QString("Ctrl(L)"));
      QVERIFY(!w.ui().rtbItem->Enabled());
      QVERIFY(w.findChild<QPushButton*>(QString("CmdKB_Key(%1)").arg(info.LastKey + 1)) == nullptr);

      std::vector<QRect> places;
      for (int i = 0; i <= info.LastKey; ++i) {
        const auto found = w.findChildren<QPushButton*>(QString("CmdKB_Key(%1)").arg(i));
        QCOMPARE(found.size(), 1);
        QPushButton* key = found.first();
        QCOMPARE(key->accessibleName(), QString("Key %1").arg(i));
        const LayoutKey& row = r.layouts.KeyLayout()[static_cast<std::size_t>(i)];
        const bool oneLegend = row.SingleCaption || IsLetterRow(i);
        const QString caption =
            oneLegend ? AnsiToQString(row.LowerCaption) : AnsiToQString(row.UpperCaption + "\n" + row.LowerCaption);
        QCOMPARE(key->text(), caption);
        QVERIFY(!key->accessibleDescription().contains("&&"));
        places.push_back(key->geometry());
      }
      for (int p = 0; p < kGroupPairCount; ++p)
        for (int i = 0; i < 2; ++i) places.push_back(w.Latch(static_cast<GroupPair>(p), i)->geometry());
      for (std::size_t a = 0; a < places.size(); ++a)
        for (std::size_t b = a + 1; b < places.size(); ++b) QVERIFY(!places[a].intersects(places[b]));
    }
  }

  // Every legend of the eight windows fits its key at most one point smaller
  // than the keys' font, the long ones over two lines.
  void everyLegendFitsItsKey() {
    for (const DefinitionWindowInfo& info : DefinitionWindows()) {
      Rig r(static_cast<std::int16_t>(info.FormCountry));
      KeyDefinitionWindow w(r.app, info.FormCountry);
      std::vector<WrapButton*> keys;
      for (int i = 0; i <= info.LastKey; ++i) keys.push_back(static_cast<WrapButton*>(w.CmdKB_Key(i)));
      for (int p = 0; p < kGroupPairCount; ++p)
        for (int i = 0; i < 2; ++i) keys.push_back(w.Latch(static_cast<GroupPair>(p), i));
      for (WrapButton* key : keys) {
        const KeyLegend legend = key->Legend();
        const QByteArray what = QByteArray(info.Name) + " " + key->objectName().toLatin1();
        QVERIFY2(legend.Fits, what.constData());
        QVERIFY2(legend.Font.pointSizeF() >= key->font().pointSizeF() - 1, what.constData());
      }
      QCOMPARE(static_cast<WrapButton*>(w.CmdKB_Key(65))->Legend().Lines, QString("Windows\n(L)"));
    }
  }

  // Each window shows its longest definitions whole, wrapped, without
  // scrolling: for every text one code of its layout shows, 30 codes of it, a
  // string with every kind of group opened and closed around it, and the codes
  // run together, which wrap anywhere. The box is no taller than the codes
  // need when none of them breaks, the most lines 30 codes can take. The
  // buttons stay in their row under the box.
  void longestDefinitionsFitTheBox() {
    const auto press = [](GroupPair pair, int index) { return QString(LatchCodesOf(pair, index).PressText); };
    for (const DefinitionWindowInfo& info : DefinitionWindows()) {
      Rig r(static_cast<std::int16_t>(info.FormCountry));
      KeyDefinitionWindow w(r.app, info.FormCountry);
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      RichTextBox& box = *w.ui().rtbItem->rtb();
      qreal tallest = 0;
      for (const std::string& code : StringCodeTexts(r.layouts, info.LastKey)) {
        const QString t = AnsiToQString(code);
        const QString whole = t.trimmed().replace(u' ', QChar::Nbsp) + u' ';
        // Four groups take eight of the 30 codes.
        const QString groups = press(GroupPair::Shift, 0) + press(GroupPair::Ctrl, 1) + press(GroupPair::Alt, 0) +
                               t.repeated(11) + "} " + press(GroupPair::Alt, 1) + t.repeated(11) + "} } } ";
        for (const QString& text :
             {t.repeated(30), groups, t.trimmed().remove(u' ').repeated(30), whole.repeated(30)}) {
          const QByteArray what = QByteArray(info.Name) + ": " + text.toUtf8();
          w.ui().rtbItem->SetText(text);
          QCOMPARE(box.document()->toRawText(), text);
          const qreal height = box.document()->size().height();
          QVERIFY2(height <= box.viewport()->height(), what.constData());
          QVERIFY2(box.document()->idealWidth() <= box.viewport()->width(), what.constData());
          QVERIFY2(box.verticalScrollBar()->maximum() == 0, what.constData());
          QVERIFY2(box.horizontalScrollBar()->maximum() == 0, what.constData());
          tallest = std::max(tallest, height);
        }
      }
      QVERIFY(box.viewport()->height() - tallest < QFontMetricsF(box.font()).lineSpacing());
      QVERIFY(!box.isEnabled());

      const QRect text = w.ui().rtbItem->geometry();
      QVERIFY(w.ui().OptSingle->mapTo(&w, QPoint(0, w.ui().OptSingle->height())).y() <= w.ui().Frame1->y());
      int left = text.left() - 1;
      for (QPushButton* b : {w.ui().CmdBack, w.ui().CmdCls, w.ui().CmdOK, w.ui().CmdCancel}) {
        QVERIFY(b->y() >= text.bottom());
        QCOMPARE(b->y(), w.ui().CmdBack->y());
        QVERIFY(b->x() > left);
        left = b->x();
      }
    }
  }

  // A legend "&&" shows one "&", and the definition's text is "&".
  void ampersandShowsAsItself() {
    Rig r;
    KeyDefinitionWindow w(r.app, CountryUS);
    w.show();
    QPushButton* seven = w.CmdKB_Key(kSeven);
    QCOMPARE(seven->text(), QString("&&\n7"));
    QCOMPARE(seven->accessibleDescription(), QString("&\n7"));
    Click(w.Latch(GroupPair::Shift, 0));
    Click(seven);
    QCOMPARE(TextOf(w), QString("Shift(L){ & "));
  }

  // The renderer's kind 7 writes into the open window of its layout only.
  void editorTextReachesTheOpenWindowOnly() {
    Rig r(CountryUK);
    r.cfg.KeyCodeBuffer = test::Definition({0, 0, 0x1C});
    {
      KeyDefinitionWindow w(r.app, CountryUK);
      for (int n : {0, 2, 7, 9}) r.layouts.ShowKeyDefinition(r.cfg, n, DefinitionKind::EditorText);
      QCOMPARE(TextOf(w), QString());
      r.layouts.ShowKeyDefinition(r.cfg, CountryUK, DefinitionKind::EditorText);
      QCOMPARE(TextOf(w), QString("a "));
    }
    QVERIFY(r.layouts.DefinitionTextBoxOf(CountryUK) == nullptr);
    r.layouts.ShowKeyDefinition(r.cfg, CountryUK, DefinitionKind::EditorText);  // no window: nothing
  }

  // A string with Shift and Ctrl groups by mouse, by keyboard and by the
  // assistive actions; the partner buttons follow the groups.
  void stringWithGroupsThroughTheControls() {
    Rig r;
    KeyDefinitionWindow w(r.app, CountryUS);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Invoke(w.ui().OptString);
    QVERIFY(w.ui().OptString->isChecked());
    QVERIFY(!w.CmdKB_Key(0)->isEnabled());

    Click(w.Latch(GroupPair::Shift, 0));
    QVERIFY(!w.Latch(GroupPair::Shift, 1)->isEnabled());
    Click(w.CmdKB_Key(kA));
    w.CmdKB_Key(kS)->setFocus();
    QTest::keyClick(w.CmdKB_Key(kS), Qt::Key_Space);
    Invoke(w.Latch(GroupPair::Shift, 0));  // "Toggle": released
    QVERIFY(!w.Latch(GroupPair::Shift, 0)->isChecked());
    QVERIFY(w.Latch(GroupPair::Shift, 1)->isEnabled());
    Invoke(w.Latch(GroupPair::Ctrl, 1));
    QVERIFY(!w.Latch(GroupPair::Ctrl, 0)->isEnabled());
    Invoke(w.CmdKB_Key(kA));
    QCOMPARE(TextOf(w), QString("Shift(L){ A S } Ctrl(R){ a "));
    QCOMPARE(w.ui().Label1->text(), QString("0"));

    Click(w.ui().CmdOK);
    QCOMPARE(w.ClosedBy(), DefinitionClose::OK);
    QVERIFY(!w.isVisible());
    QCOMPARE(r.cfg.Keys[12].Code1, test::Definition({0, 0, 0x12, 0x1C, 0x1B, 0x99, 0x14, 0x1C, 0x9A}));
    QCOMPARE(r.cfg.Keys[12].Name1, std::string("Shift(L){ A S } Ctrl(L){ a } "));
  }

  void singleKeyAndLayerKey() {
    Rig r;
    r.cfg.LayerKeyPos = 15;
    KeyDefinitionWindow w(r.app, CountryUS);
    w.show();
    QVERIFY(w.ui().ChkLayer->isVisible());
    QVERIFY(!w.ui().ChkLayer->isChecked());
    QCOMPARE(w.ui().Label1->text(), QString());  // nothing until a key is set
    Click(w.ui().OptSingle);
    Click(w.CmdKB_Key(kInsert));
    QCOMPARE(w.ui().Label1->text(), QString("112 128"));
    QCOMPARE(TextOf(w), QString("Insert"));
    Invoke(w.ui().ChkLayer);
    Click(w.ui().CmdOK);
    QCOMPARE(r.cfg.LayerKeyPos, 12);
    QCOMPARE(r.cfg.Keys[12].Name1, std::string("Insert"));
  }

  // The position's window hides "Layer KEY"; Cancel and the close box store
  // nothing.
  void cancelAndCloseBoxStoreNothing() {
    for (const bool closeBox : {false, true}) {
      Rig r;
      r.ws.SettingMode = SettingKeyLock;
      r.ws.CurrentKey = 2;
      const std::string before = test::Dump(r.cfg);
      KeyDefinitionWindow w(r.app, CountryUS);
      w.show();
      QVERIFY(!w.ui().ChkLayer->isVisible());
      Click(w.CmdKB_Key(kA));
      if (closeBox)
        w.close();
      else
        Click(w.ui().CmdCancel);
      QCOMPARE(w.ClosedBy(), closeBox ? DefinitionClose::CloseBox : DefinitionClose::Cancel);
      QVERIFY(!w.isVisible());
      QCOMPARE(test::Dump(r.cfg), before);
    }
  }

  // No default and no cancel button: Enter and Esc do nothing. A message box
  // closing over the window does not load the definition again.
  void enterEscAndActivationChangeNothing() {
    Rig r;
    KeyDefinitionWindow w(r.app, CountryUS);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Click(w.ui().OptString);
    for (int i = 0; i < 31; ++i) Click(w.CmdKB_Key(kA));
    QCOMPARE(r.prompt.Texts(), std::vector<std::string>{"Over 30 Character"});
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(&w, key);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    w.hide();
    w.show();
    QVERIFY(w.isVisible());
    QCOMPARE(w.Editor().CodeCount, 30);
    QCOMPARE(TextOf(w).count("a "), 30);
  }

  // Opened on a stored string or a stored single definition, of a key or of
  // a key-lock position: Space, Enter, an arrow key or a letter pressed
  // before anything else leave the definition, its text and the mode as they
  // were; Tab then goes to the first key of the on-screen keyboard.
  void aKeyAtOpeningChangesNothing() {
    const KeyDefinition string = test::Definition({0, 0, 0x1C, 0x1B});
    const KeyDefinition single = test::Definition({0x1C, 0x00});
    for (const bool lock : {false, true})
      for (const bool isString : {true, false})
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Right, Qt::Key_Down, Qt::Key_A}) {
          Rig r;
          const KeyDefinition& stored = isString ? string : single;
          const std::string name = isString ? "a s " : "a";
          if (lock) {
            r.ws.SettingMode = SettingKeyLock;
            r.ws.CurrentKey = 2;
            r.cfg.KeyLockConfig.Positions[2].Code = stored;
            r.cfg.KeyLockConfig.Positions[2].Name = name;
          } else {
            r.cfg.Keys[12].Code1 = stored;
            r.cfg.Keys[12].Name1 = name;
          }
          KeyDefinitionWindow w(r.app, CountryUS);
          w.show();
          w.activateWindow();
          QVERIFY(QTest::qWaitForWindowActive(&w));
          const EditMode mode = isString ? EditMode::String : EditMode::Single;
          QCOMPARE(w.Editor().Mode(), mode);
          const KeyDefinition loaded = r.cfg.KeyCodeBuffer;
          QTest::keyClick(w.windowHandle(), key);
          QVERIFY(w.isVisible());
          QCOMPARE(w.Editor().Mode(), mode);
          QCOMPARE(w.ui().OptString->isChecked(), isString);
          QCOMPARE(r.cfg.KeyCodeBuffer, loaded);
          QCOMPARE(TextOf(w), QString::fromStdString(name));
          QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
          QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.CmdKB_Key(1)));  // Esc
        }
  }

  // The one routine that opens the window of the layout, also for a key-lock
  // position; without a runner it shows the window modally.
  void runKeyDefinitionWindowOpensTheLayoutsWindow() {
    struct Case {
      int country;
      const char* name;
    } cases[] = {
        {CountryJapan, "KB_Define_JP"}, {9, "KB_Define_EN"}, {-1, "KB_Define_EN"}, {CountrySweden, "KB_Define_SW"}};
    for (const Case& c : cases) {
      Rig r(static_cast<std::int16_t>(ValidCountry(c.country)));
      r.cfg.CountryIndex = static_cast<std::int16_t>(c.country);
      r.ws.SettingMode = SettingKeyLock;
      r.ws.CurrentKey = 4;
      QString opened;
      const DefinitionClose how = RunKeyDefinitionWindow(r.app, [&](QDialog& shown) {
        auto& w = static_cast<KeyDefinitionWindow&>(shown);
        opened = w.objectName();
        w.show();
        Click(w.ui().OptSingle);
        Click(w.CmdKB_Key(kA));
        Click(w.ui().CmdOK);
      });
      QCOMPARE(opened, QString(c.name));
      QCOMPARE(how, DefinitionClose::OK);
      QCOMPARE(r.cfg.KeyLockConfig.Positions[4].Name, std::string("a"));
      QCOMPARE(r.cfg.KeyLockConfig.Positions[4].Code, test::Definition({0x1C, 0x00}));
    }

    Rig r;
    r.ws.SettingMode = SettingKeyLock;
    QTimer::singleShot(0, [] {
      auto* w = qobject_cast<KeyDefinitionWindow*>(QApplication::activeModalWidget());
      QVERIFY(w != nullptr);
      Click(w->ui().CmdCancel);
    });
    QCOMPARE(RunKeyDefinitionWindow(r.app), DefinitionClose::Cancel);
  }
};

QTEST_MAIN(KeyDefinitionWindowTest)
#include "KeyDefinitionWindowTest.moc"
