// The key matrix window: its places, captions, layers, preview and picking.
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

#include "ConfigFixtures.h"
#include "ProgramRig.h"
#include "highlight/rtbSyntax.h"
#include "keyedit/KB_Layer.h"
#include "keyedit/WrapButton.h"
#include "keyedit/logic/KeyMatrix.h"
#include "ui_KB_Layer.h"
#include "widgets/QtCodePage.h"

using namespace zolt;

namespace {

struct Rig : test::ProgramRig {
  explicit Rig(std::int16_t country = CountryUS) {
    test::StartUp(cfg, layouts, country);
    ws.SettingMode = SettingKey;
    ws.CurrentLayer = 1;
  }
  void Define(int key, int layer, const std::string& name, KeyDefinition code) {
    (layer == 1 ? cfg.Keys[key].Name1 : cfg.Keys[key].Name2) = name;
    (layer == 1 ? cfg.Keys[key].Code1 : cfg.Keys[key].Code2) = code;
  }
};

QRect Pixels(int left, int top, int width, int height) { return {left / 15, top / 15, width / 15, height / 15}; }

// A pointer movement over a widget, at a point of it, as the window system
// delivers it (passed on to the parents that track the pointer).
void MoveOver(QWidget* w, QPoint at = {3, 3}) {
  QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

QString Preview(KB_Layer& w) { return w.ui().rtbItem->Text(); }

}  // namespace

class KB_LayerTest : public QObject {
  Q_OBJECT

 private slots:
  void placesInTwips() {
    Rig r;
    KB_Layer w(r.app);
    QCOMPARE(w.windowTitle(), QString("Key Definition Settings"));
    QCOMPARE(w.size(), QSize(12000 / 15, 8070 / 15));
    struct Control {
      QWidget* widget;
      QWidget* parent;
      QRect place;
    } controls[] = {
        {w.ui().CmdLayer, &w, Pixels(240, 240, 1095, 735)},
        {w.ui().CmdRM, &w, Pixels(1560, 240, 1095, 735)},
        {w.ui().Frame1, &w, Pixels(120, 1200, 11775, 5295)},
        {w.ui().Frame2, w.ui().Frame1, Pixels(7080, 1800, 2295, 3255)},
        {w.ui().LabCKN, &w, Pixels(240, 6720, 2415, 255)},
        {w.ui().LabCL, &w, Pixels(3120, 6720, 2775, 255)},
        {w.ui().rtbItem, &w, Pixels(240, 7200, 11175, 615)},
    };
    for (const Control& c : controls) {
      QCOMPARE(c.widget->geometry(), c.place);
      QCOMPARE(c.widget->parentWidget(), c.parent);
      QVERIFY(!c.widget->accessibleName().isEmpty());
    }
    for (int k = 1; k <= kKeyCount; ++k) {
      QPushButton* key = w.CmdKBKey(k);
      QCOMPARE(key->objectName(), QString("CmdKBKey(%1)").arg(k));
      QCOMPARE(key->accessibleName(), QString("Key %1").arg(k));
      const TwipsRect t = KeyMatrixButtonTwips(k);
      QCOMPARE(key->geometry(), Pixels(t.Left, t.Top, t.Width, t.Height));
      QCOMPARE(key->parentWidget(), IsPadKey(k) ? w.ui().Frame2 : w.ui().Frame1);
    }
    QCOMPARE(w.CmdKBKey(65)->text(), QString("."));  // the pad's design caption
    QCOMPARE(w.ui().rtbItem->Font().family(), QString("Courier New"));
    QCOMPARE(w.ui().rtbItem->Font().pointSizeF(), 9.75);
    QCOMPARE(w.ui().rtbItem->RightMargin(), 100000.0f);
  }

  void captionsFromTheRecords() {
    Rig r;
    r.cfg.LayerKeyPos = 15;
    r.Define(15, 1, "a", test::Definition({0x1C, 0}));
    r.Define(15, 2, "a s ", test::Definition({0, 0, 0x1C, 0x1B}));
    r.Define(28, 1, "KP7", test::Definition({0x6C, 0}));
    r.Define(12, 1, "KP7", test::Definition({0x6C, 0}));
    r.Define(13, 1, "&", test::Definition({0x3D, 0}));
    r.Define(14, 2, "a s ", test::Definition({0, 0, 0x1C, 0x1B}));
    KB_Layer w(r.app);
    w.show();
    QCOMPARE(w.CmdKBKey(15)->text(), QString("Layer"));
    QCOMPARE(w.CmdKBKey(28)->text(), QString("7"));
    QCOMPARE(w.CmdKBKey(12)->text(), QString("KP7"));
    QCOMPARE(w.CmdKBKey(66)->text(), QString("00"));
    QCOMPARE(w.CmdKBKey(1)->text(), QString());
    QCOMPARE(w.CmdKBKey(13)->text(), QString("&&"));
    QCOMPARE(w.CmdKBKey(13)->accessibleDescription(), QString("&"));
    QCOMPARE(w.CmdKBKey(14)->text(), QString());

    // Layer 2 and back.
    Click(w.ui().CmdLayer);
    QCOMPARE(r.ws.CurrentLayer, 2);
    QCOMPARE(w.ui().LabCL->text(), QString("Current Layer :2"));
    QCOMPARE(w.CmdKBKey(15)->text(), QString("Layer"));
    QCOMPARE(w.CmdKBKey(14)->text(), QString("String"));
    QCOMPARE(w.CmdKBKey(13)->text(), QString());
    Click(w.ui().CmdLayer);
    QCOMPARE(w.ui().LabCL->text(), QString("Current Layer :1"));
    QCOMPARE(w.CmdKBKey(13)->text(), QString("&&"));

    // Key 66 as the layer key; captions rebuilt at every showing.
    r.cfg.LayerKeyPos = 66;
    w.hide();
    w.show();
    QCOMPARE(w.CmdKBKey(66)->text(), QString("Layer"));
    QCOMPARE(w.CmdKBKey(15)->text(), QString("a"));
  }

  void frenchPadKeysHoldStrings() {
    Rig r(CountryFrance);
    KB_Layer w(r.app);
    w.show();
    for (const int pad : kNumericPadKeys) QCOMPARE(w.CmdKBKey(pad)->text(), QString(pad == 66 ? "00" : "String"));
  }

  void loadingSettlesTheLayer() {
    for (const std::int16_t layer : {0, 3, -1}) {
      Rig r;
      r.ws.CurrentLayer = layer;
      KB_Layer w(r.app);
      QCOMPARE(r.ws.CurrentLayer, 1);
      QCOMPARE(w.ui().LabCL->text(), QString("Current Layer :1"));
    }
    Rig r;
    r.ws.CurrentLayer = 2;
    KB_Layer w(r.app);
    QCOMPARE(w.ui().LabCL->text(), QString("Current Layer :2"));
  }

  // Over key 5 the preview shows its text and number; a frame, a label or the
  // box keeps it; the window's own background empties the text only.
  void previewOfThePointedKey() {
    Rig r;
    r.Define(5, 1, "Shift(L){ A } ", test::Definition({0, 0, 0x12, 0x1C, 0x99}));
    r.Define(5, 2, "b", test::Definition({0x32, 0}));
    KB_Layer w(r.app);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MoveOver(w.CmdKBKey(5));
    QCOMPARE(Preview(w), QString("Shift(L){ A } "));
    QCOMPARE(w.ui().LabCKN->text(), QString("Current Key number : 05"));
    for (QWidget* other : std::initializer_list<QWidget*>{w.ui().Frame1, w.ui().Frame2, w.ui().LabCL, w.ui().LabCKN,
                                                          w.ui().rtbItem, w.ui().rtbItem->rtb()->viewport()}) {
      MoveOver(other);
      QCOMPARE(Preview(w), QString("Shift(L){ A } "));
    }
    // The window's own point over a frame is no background either.
    MoveOver(&w, w.ui().Frame1->geometry().center());
    QCOMPARE(Preview(w), QString("Shift(L){ A } "));
    MoveOver(&w, {400, 70});
    QCOMPARE(Preview(w), QString());
    QCOMPARE(w.ui().LabCKN->text(), QString("Current Key number : 05"));

    Click(w.ui().CmdLayer);
    MoveOver(w.CmdKBKey(5));
    QCOMPARE(Preview(w), QString("b"));
    MoveOver(w.CmdKBKey(7));
    QCOMPARE(Preview(w), QString());
    QCOMPARE(w.ui().LabCKN->text(), QString("Current Key number : 07"));
  }

  void pickingAKeyOrLeaving() {
    Rig r;
    KB_Layer w(r.app);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Esc closes nothing (Enter presses the focused key, as a click would).
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    Click(w.CmdKBKey(41));  // a pad key too
    QCOMPARE(r.ws.CurrentKey, 41);
    QCOMPARE(w.PickedKey(), 41);
    QVERIFY(!w.isVisible());

    KB_Layer again(r.app);
    again.show();
    Click(again.ui().CmdRM);
    QCOMPARE(again.PickedKey(), 0);
    QVERIFY(!again.isVisible());
    QCOMPARE(r.ws.CurrentKey, 41);
  }

  // Every name a key can show, on every layout, fits a key of the matrix at
  // most one point smaller than the keys' font; so do the captions of the pad
  // keys. Long names break over lines.
  void everyCaptionFitsItsKey() {
    for (int country = 0; country < kCountryCount; ++country) {
      Rig r(static_cast<std::int16_t>(country));
      KB_Layer w(r.app);
      QStringList captions = {"String", "Layer", "00"};
      for (const ScanName& n : r.layouts.ScanNames())
        for (const std::string* name : {&n.KeyName, &n.E0KeyName, &n.SpecialKeyName})
          if (!name->empty()) captions << CaptionOfName(*name);
      const auto fits = [&w](int index, const QString& caption) {
        auto* key = static_cast<WrapButton*>(w.CmdKBKey(index));
        key->setText(caption);
        const KeyLegend legend = key->Legend();
        QVERIFY2(legend.Fits, qPrintable(caption));
        QVERIFY2(legend.Font.pointSizeF() >= key->font().pointSizeF() - 1, qPrintable(caption));
      };
      for (const QString& caption : captions) fits(1, caption);
      for (const char* pad : {"String", "Layer", "7", ".", "00"}) fits(28, pad);
    }
    Rig r;
    KB_Layer w(r.app);
    auto* key = static_cast<WrapButton*>(w.CmdKBKey(1));
    key->setText("Windows(L)");
    QCOMPARE(key->Legend().Lines, QString("Windows\n(L)"));
    key->setText("Window Function");
    QCOMPARE(key->Legend().Lines, QString("Window\nFunction"));
    key->setText("Esc");
    QCOMPARE(key->Legend().Lines, QString("Esc"));
    QCOMPARE(key->Legend().Font, key->font());
  }

  // The 56 keys outside the pad are white, the pad keys keep the buttons'
  // colour; the white keys draw from one palette.
  void whiteKeys() {
    Rig r;
    KB_Layer w(r.app);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The face's shade low at its left, away from the caption (the style
    // draws a slight gradient).
    const auto face = [](QPushButton* key) { return key->grab().toImage().pixelColor(6, key->height() * 3 / 4); };
    for (int k = 1; k <= kKeyCount; ++k) {
      auto* key = static_cast<WrapButton*>(w.CmdKBKey(k));
      QCOMPARE(key->WhiteFace(), !IsPadKey(k));
      QVERIFY(!key->testAttribute(Qt::WA_SetPalette));
    }
    QVERIFY(face(w.CmdKBKey(1)).lightness() >= 250);
    QVERIFY(face(w.CmdKBKey(28)).lightness() < 245);
  }

 private:
  static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

QTEST_MAIN(KB_LayerTest)
#include "KB_LayerTest.moc"
