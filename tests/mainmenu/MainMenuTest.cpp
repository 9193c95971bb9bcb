/*
 * Drives the main window through a fixture whose system doubles fix the OS language and command
 * line, and whose USB-search and quit hooks count their calls. Each Fixture is a fresh program
 * run: start-up state exists only after Form_Load, which most tests call before clicking or
 * selecting anything. The tests pin the controls and captions, the read-only status line, the
 * start-up result per language (title suffix, country, loaded tables, USB or PS2, prompts), layout
 * changes, when USB is searched, command-line opening, which window each button opens in which
 * setting mode, Win9x detection and ending the program.
 */
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ProgramRig.h"
#include "mainmenu/MainMenu.h"
#include "ui_MainMenu.h"

using namespace zolt;

namespace {

// These prompt texts are compared character for character with what the program shows.
const char* kUsbMissing = "ZOLT USB Device Not Found\r\rPS2 Device Selected";
const char* kMismatch =
    "Selected keyboard layout is not the same as OS setting\rThe characters display maybe not correct";
const char* kUnsupported = "Your OS Language Is Not Full Suppout Keyboard Layout,Maybe The Setting Will Error";

// One run of the program: its records, its doubles and its main window.
struct Fixture : test::ProgramRig {
  // keyboardOnUsb is what every USB search reports; searches and quits count calls so tests can
  // see when a search or exit happens. The open handler only records OpenCommandLineFile at the
  // moment of opening instead of opening a file.
  explicit Fixture(std::uint16_t language, bool keyboardOnUsb, std::string commandLine = {}) {
    system.languageId = language;
    system.commandLine = std::move(commandLine);
    app.FindHidDevice = [this, keyboardOnUsb] {
      ++searches;
      return UsbSearchResult{keyboardOnUsb, {}, 0};
    };
    app.Quit = [this] { ++quits; };
    menu = std::make_unique<MainMenu>(app);
    menu->SetOpenHandler([this] { opened.push_back(ws.OpenCommandLineFile); });
  }
  std::unique_ptr<MainMenu> menu;
  int searches = 0;
  int quits = 0;
  std::vector<bool> opened;
};

}  // namespace

class MainMenuTest : public QObject {
  Q_OBJECT

 private slots:
  // Each button must carry its caption both as its text and as its accessible name.
  void everyControlWithItsCaption() {
    Fixture f(0x0409, true);
    struct Control {
      const char* name;
      const char* caption;
    } controls[] = {
        {"CmdKeySetting", "Key Definition Settings"},
        {"CmdKeylock", "KeyLock Settings"},
        {"CmdMsrSetting", "MSR Settings"},
        {"CmdRFID", "RFID Settings"},
        {"CmdToneSetting", "Tone Control"},
        {"CmdKeydelay", "Keyboard Parameter"},
        {"CmdRADS", "Read All Devices Settings"},
        {"CmdPAD", "Program All Devices"},
        {"CmdOpen", "Open File"},
        {"CmdSave", "Save File"},
        {"CmdRead_Firmware", "Read Firmware Version"},
        {"CmdExit", "Exit"},
        {"Command1", "Command1"},
    };
    for (const auto& c : controls) {
      auto* b = f.menu->findChild<QPushButton*>(c.name);
      QVERIFY2(b, c.name);
      QCOMPARE(b->text(), QString(c.caption));
      QCOMPARE(b->accessibleName(), QString(c.caption));
    }
    QCOMPARE(f.menu->findChild<QRadioButton*>("OptPS2")->text(), QString("PS2"));
    QCOMPARE(f.menu->findChild<QRadioButton*>("OptUSB")->text(), QString("USB"));
    for (auto [name, title] : {std::pair{"Frame1", "Menu"},
                               {"Frame2", "State Message"},
                               {"Frame3", "Interface"},
                               {"Frame4", "Keyboard Layout"}})
      QCOMPARE(f.menu->findChild<QGroupBox*>(name)->title(), QString(title));
    QVERIFY(f.menu->findChild<QLineEdit*>("TxtMessage"));
    QVERIFY(f.menu->findChild<QProgressBar*>("PBarStatus"));
    QVERIFY(f.menu->findChild<QLabel*>("Label1"));
    // Before Form_Load the title has no country suffix; start-up adds one such as " (US)".
    QCOMPARE(f.menu->windowTitle(), QString("ZOLT V1.00"));

    // Left column over right column, six rows; the test button and Label1
    // lie below the client area.
    auto* left = f.menu->findChild<QPushButton*>("CmdKeydelay");
    auto* right = f.menu->findChild<QPushButton*>("CmdExit");
    QCOMPARE(left->y(), right->y());
    QVERIFY(left->x() < right->x());
    // A y at or past the window's height places a control below the visible client area.
    QVERIFY(f.menu->findChild<QPushButton*>("Command1")->y() >= f.menu->height());
    QVERIFY(f.menu->findChild<QLabel*>("Label1")->y() >= f.menu->height());
  }

  // "State Message" shows what the operations put into it: a click puts the
  // caret there and its text can be selected and copied, but no key changes
  // it. The operations still write it.
  void stateMessageIsReadOnly() {
    Fixture f(0x0409, true);
    f.menu->show();
    f.menu->activateWindow();
    // The key clicks below only test anything once the window is active and the box can take
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(f.menu.get()));
    QLineEdit* box = f.menu->ui().TxtMessage;
    f.menu->SetStatusText("Read Device OK");
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->hasFocus());
    // Editing keys, typing and a paste are all tried; the select-all check after them proves none
    // of them changed the text.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "x");
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    QGuiApplication::clipboard()->setText("pasted");
    QTest::keySequence(box, QKeySequence::Paste);
    QTest::keySequence(box, QKeySequence::SelectAll);
    QCOMPARE(box->selectedText(), QString("Read Device OK"));
    // Cut may copy but must not remove the text.
    QTest::keySequence(box, QKeySequence::Cut);
    QCOMPARE(box->text(), QString("Read Device OK"));
    QTest::keySequence(box, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("Read Device OK"));
    // A click can focus the box, but Tab skips it.
    QVERIFY(!(box->focusPolicy() & Qt::TabFocus));
    // The program's own writes still reach the box even though typing cannot.
    f.menu->AppendStatusText(" 2");
    QCOMPARE(f.menu->StatusText(), std::string("Read Device OK 2"));
  }

  void startUpInTheUnitedStatesWithTheKeyboard() {
    Fixture f(0x0409, true);
    f.menu->Form_Load();
    QVERIFY(f.prompt.messages.empty());
    QCOMPARE(f.menu->windowTitle(), QString("ZOLT V1.00 (US)"));
    QVERIFY(f.menu->ui().OptUSB->isChecked());
    QVERIFY(f.ws.UseUsb);
    QCOMPARE(f.ws.OsCountryName, std::string("US"));
    QCOMPARE(f.cfg.CountryIndex, CountryUS);
    QCOMPARE(f.layouts.LoadedCountry(), 0);
    QCOMPARE(f.menu->ui().CmbCountry->count(), 8);
    QCOMPARE(f.menu->ui().CmbCountry->currentText(), QString("US"));
    // On US, key 28 starts as the single code 0x3D named "7"; the French start-up instead stores
    // that code inside a Shift group on layer 2.
    QCOMPARE(f.cfg.Keys[28].Code1[0], Byte{0x3D});
    QCOMPARE(f.cfg.Keys[28].Name1, std::string("7"));
    QCOMPARE(f.cfg.KeyDelay, 1);
    QCOMPARE(f.cfg.CharacterDelay, 2);
    QVERIFY(!f.cfg.RepeatEnable);
    QCOMPARE(f.ws.CurrentLayer, 1);
    // Fixed at start-up; its value is only checked, not derived here.
    QCOMPARE(f.menu->ui().PBarStatus->maximum(), 9568);
    QVERIFY(f.cfg.KeyLockConfig.LockControl);
    QVERIFY(f.opened.empty());
  }

  void startUpInSwitzerland() {
    // A language missing from the table gets the unsupported notice first, with no icon, then the
    // mismatch notice, since the layout falls back to US while the system name becomes ELSE.
    Fixture f(0x0807, true);
    f.menu->Form_Load();
    QCOMPARE(f.prompt.messages.size(), size_t(2));
    QCOMPARE(f.prompt.messages[0], (test::ShownMessage{kUnsupported, MsgButtons::Ok, MsgIcon::None, kAppTitle}));
    QCOMPARE(f.prompt.messages[1], (test::ShownMessage{kMismatch, MsgButtons::Ok, MsgIcon::Information, kAppTitle}));
    QCOMPARE(f.menu->windowTitle(), QString("ZOLT V1.00 (ELSE)"));
    QCOMPARE(f.cfg.CountryIndex, CountryUS);
  }

  void startUpInFranceWithoutTheKeyboard() {
    // With no USB device, PS2 is selected and the USB notice is the only message; the French
    // layout matches the system, so no mismatch prompt appears.
    Fixture f(0x040C, false);
    f.menu->Form_Load();
    QCOMPARE(f.prompt.messages.size(), size_t(1));
    QCOMPARE(f.prompt.messages[0], (test::ShownMessage{kUsbMissing, MsgButtons::Ok, MsgIcon::Information, kAppTitle}));
    QVERIFY(f.menu->ui().OptPS2->isChecked());
    QVERIFY(!f.menu->ui().OptUSB->isChecked());
    QVERIFY(!f.ws.UseUsb);
    QCOMPARE(f.menu->windowTitle(), QString("ZOLT V1.00 (FRANCE)"));
    QCOMPARE(f.layouts.LoadedCountry(), 2);
    const KeyDefinition pad65{0, 0, 0x12, 0x41, 0x99};
    QCOMPARE(f.cfg.Keys[65].Code1, pad65);
    const KeyDefinition pad28{0, 0, 0x12, 0x3D, 0x99};
    QCOMPARE(f.cfg.Keys[28].Code2, pad28);
  }

  // Several ids map to US, and 0x0C0C is absent from the table and ends as ELSE with layout 0; the
  // country, the combo index and the loaded tables must all equal the same number.
  void everyLanguageOfTheTable() {
    struct Case {
      std::uint16_t id;
      const char* name;
      int country;
    } cases[] = {{0x0404, "US", 0},     {0x0409, "US", 0},      {0x0804, "US", 0},    {0x0809, "UK", 1},
                 {0x040C, "FRANCE", 2}, {0x0407, "GERMANY", 3}, {0x040A, "SPAIN", 4}, {0x0410, "ITALY", 5},
                 {0x041D, "SWEDEN", 6}, {0x0411, "JAPAN", 7},   {0x0C0C, "ELSE", 0}};
    for (const auto& c : cases) {
      Fixture f(c.id, true);
      f.menu->Form_Load();
      QCOMPARE(f.ws.OsCountryName, std::string(c.name));
      QCOMPARE(int(f.cfg.CountryIndex), c.country);
      QCOMPARE(f.menu->ui().CmbCountry->currentIndex(), c.country);
      QCOMPARE(f.layouts.LoadedCountry(), c.country);
    }
  }

  // Choosing UK raises the mismatch prompt; going back to US raises none, so the count stays at
  // one.
  void choosingALayoutTellsWhenItDiffersFromTheSystem() {
    Fixture f(0x0409, true);
    f.menu->Form_Load();
    auto* list = f.menu->ui().CmbCountry;
    list->setCurrentIndex(1);
    f.menu->CmbCountry_Click();
    QCOMPARE(f.cfg.CountryIndex, CountryUK);
    QCOMPARE(f.layouts.LoadedCountry(), 1);
    QCOMPARE(f.prompt.Texts(), std::vector<std::string>{kMismatch});
    list->setCurrentIndex(0);
    f.menu->CmbCountry_Click();
    QCOMPARE(f.prompt.messages.size(), size_t(1));
    // The stored definitions keep their form until the pad is set again.
    list->setCurrentIndex(2);
    f.menu->CmbCountry_Click();
    // Still the US form 0x3D even though French is now loaded.
    QCOMPARE(f.cfg.Keys[28].Code1[0], Byte{0x3D});
  }

  // 9 lies outside the eight-entry list and is ignored, leaving US at index 0; 7 is accepted and
  // loads Japan.
  void selectingALayoutFromOutsideTheList() {
    Fixture f(0x0409, true);
    f.menu->Form_Load();
    f.menu->SelectCountry(9);
    QCOMPARE(f.cfg.CountryIndex, CountryUS);
    QCOMPARE(f.menu->ui().CmbCountry->currentIndex(), 0);
    f.menu->SelectCountry(7);
    QCOMPARE(f.cfg.CountryIndex, CountryJapan);
    QCOMPARE(f.layouts.LoadedCountry(), 7);
  }

  // Even with USB unavailable, each click on USB runs a new search, and the failed search repeats
  // the notice and puts the choice back on PS2.
  void usbIsSearchedWheneverItIsSelected() {
    Fixture f(0x0409, false);
    f.menu->Form_Load();
    QCOMPARE(f.searches, 1);
    QTest::mouseClick(f.menu->ui().OptUSB, Qt::LeftButton);
    QCOMPARE(f.searches, 2);
    QCOMPARE(f.prompt.Texts(), (std::vector<std::string>{kUsbMissing, kUsbMissing}));
    QVERIFY(f.menu->ui().OptPS2->isChecked());
    QVERIFY(!f.ws.UseUsb);
  }

  // Clicking USB while it is already selected searches again, whereas PS2 clicks never search; the
  // device is found, so no notice appears.
  void usbClickedWhileSelectedSearchesAgain() {
    Fixture f(0x0409, true);
    f.menu->Form_Load();
    QCOMPARE(f.searches, 1);
    QTest::mouseClick(f.menu->ui().OptUSB, Qt::LeftButton);
    QCOMPARE(f.searches, 2);
    QTest::mouseClick(f.menu->ui().OptPS2, Qt::LeftButton);
    QTest::mouseClick(f.menu->ui().OptPS2, Qt::LeftButton);
    QCOMPARE(f.searches, 2);
    QVERIFY(!f.ws.UseUsb);
    QVERIFY(f.prompt.messages.empty());
  }

  // A non-blank command line sets OpenCommandLineFile before the open handler runs, which records
  // true; a line of blanks counts as no file and opens nothing.
  void commandLineNamesTheFileToOpen() {
    {
      Fixture f(0x0409, true, "my file .DAT");
      f.menu->Form_Load();
      QCOMPARE(f.opened, std::vector<bool>{true});
    }
    {
      Fixture f(0x0409, true, "   ");
      f.menu->Form_Load();
      QVERIFY(f.opened.empty());
      QVERIFY(!f.ws.OpenCommandLineFile);
    }
  }

  // Each window records SettingMode when it opens: the first four buttons set 1 to 4, the
  // remaining three see 4, and Keyboard Parameter opens KBTCO over USB but Key_Delay over PS2.
  void navigationSetsTheModeAndOpensTheWindow() {
    Fixture f(0x0409, true);
    f.menu->Form_Load();
    std::vector<std::pair<MenuWindow, int>> opened;
    for (auto w : {MenuWindow::KB_Layer, MenuWindow::KeyLock, MenuWindow::MSR, MenuWindow::RFID,
                   MenuWindow::Tone_Control, MenuWindow::KBTCO, MenuWindow::Key_Delay})
      f.menu->RegisterWindow(w, [&, w] { opened.emplace_back(w, f.ws.SettingMode); });
    QTest::mouseClick(f.menu->ui().CmdKeySetting, Qt::LeftButton);
    QTest::mouseClick(f.menu->ui().CmdKeylock, Qt::LeftButton);
    QTest::mouseClick(f.menu->ui().CmdMsrSetting, Qt::LeftButton);
    QTest::mouseClick(f.menu->ui().CmdRFID, Qt::LeftButton);
    QTest::mouseClick(f.menu->ui().CmdToneSetting, Qt::LeftButton);
    QTest::mouseClick(f.menu->ui().CmdKeydelay, Qt::LeftButton);  // USB
    // click() selects PS2 directly, without a mouse event.
    f.menu->ui().OptPS2->click();
    QTest::mouseClick(f.menu->ui().CmdKeydelay, Qt::LeftButton);  // PS/2
    // clang-format off
    const std::vector<std::pair<MenuWindow, int>> expected = {
        {MenuWindow::KB_Layer, 1},     {MenuWindow::KeyLock, 2}, {MenuWindow::MSR, 3},
        {MenuWindow::RFID, 4},         {MenuWindow::Tone_Control, 4}, {MenuWindow::KBTCO, 4},
        {MenuWindow::Key_Delay, 4}};
    QCOMPARE(opened, expected);
  }

  // Platform 1 sets IsWin9x, 2 and 3 clear it, and a missing platform value leaves the earlier
  // flag as it was.
  void win9xDetection() {
    struct Case {
      std::optional<int> platform;
      bool before, after;
    } cases[] = {{1, false, true}, {2, true, false}, {std::nullopt, true, true}, {3, false, false}};
    // clang-format on
    for (const auto& c : cases) {
      Fixture f(0x0409, true);
      f.system.platformId = c.platform;
      f.ws.IsWin9x = c.before;
      f.menu->DetectWin9x();
      QCOMPARE(f.ws.IsWin9x, c.after);
    }
  }

  // The Exit button and closing the window each call Quit once; the second fixture skips
  // Form_Load, so closing works without start-up.
  void exitAndTheCloseBoxEndTheProgram() {
    Fixture f(0x0409, true);
    f.menu->Form_Load();
    f.menu->show();
    QTest::mouseClick(f.menu->ui().CmdExit, Qt::LeftButton);
    QCOMPARE(f.quits, 1);
    Fixture g(0x0409, true);
    g.menu->show();
    g.menu->close();
    QCOMPARE(g.quits, 1);
  }
};

QTEST_MAIN(MainMenuTest)
#include "MainMenuTest.moc"
