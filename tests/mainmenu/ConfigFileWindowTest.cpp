// The configuration file behind the main window's buttons and its start-up.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ConfigFixtures.h"
#include "ProgramRig.h"
#include "ScratchFiles.h"
#include "files/ConfigFile.h"
#include "mainmenu/MainMenu.h"

using namespace zolt;

namespace {

// Compared character for character with what the prompt recorded, so it has to match the program's
// message exactly, separators included.
const char* kMismatch =
    "Selected keyboard layout is not the same as OS setting\rThe characters display maybe not correct";

// One run of the program with its main window and its configuration files,
// wired as the program wires them.
struct Program : test::ProgramRig {
  // The USB search always reports a device, so start-up raises no USB notice and only the file and
  // layout prompts remain to be checked.
  explicit Program(std::string commandLine = {}) {
    app.FindHidDevice = [] { return UsbSearchResult{true, {}, 0}; };
    system.programFolder = folder.path();
    system.commandLine = std::move(commandLine);
    menu = std::make_unique<MainMenu>(app);
    files = std::make_unique<ConfigFile>(cfg, ws, layouts, *menu, prompt, system, ChooseDatFolder(system));
    // The Open and Save button clicks reach ConfigFile only through these handlers.
    menu->SetOpenHandler([this] { files->CmdOpen_Click(); });
    menu->SetSaveHandler([this] { files->CmdSave_Click(); });
  }
  // Reads the State Message line, where the file operations report their result.
  QString Status() const { return menu->findChild<QLineEdit*>("TxtMessage")->text(); }
  void Click(const char* button) { QTest::mouseClick(menu->findChild<QPushButton*>(button), Qt::LeftButton); }

  test::ScratchFolder folder;
  std::unique_ptr<MainMenu> menu;
  std::unique_ptr<ConfigFile> files;
};

}  // namespace

class ConfigFileWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void commandLineFileOpensAtStartUpWithItsLayout() {
    Program p("my french .DAT");
    // Written before Form_Load reads the command line; the name on the command line has blanks and
    // the file on disk has none, so the lookup must ignore them.
    test::WriteText(p.folder.Dat("myfrench.DAT"),
                    "[Quorvane ZOLT configuration file]\r\nzolt=1\r\n[KeyPara]\r\ncountry=32\r\nkey_delay=04\r\n");

    p.menu->Form_Load();

    // The file's country entry loads France, which differs from the US system and so raises the
    // mismatch prompt exactly once.
    QCOMPARE(p.prompt.Texts(), std::vector<std::string>{kMismatch});  // French on a US system
    QCOMPARE(p.menu->findChild<QComboBox*>("CmbCountry")->currentText(), QString("FRANCE"));
    QCOMPARE(p.cfg.CountryIndex, CountryFrance);
    QCOMPARE(p.layouts.LoadedCountry(), int(CountryFrance));
    QCOMPARE(p.cfg.KeyDelay, std::int16_t(4));
    QVERIFY(p.cfg.Keys[28].Code1 == test::Definition({0x00, 0x00, 0x12, 0x3D, 0x99}));
    QCOMPARE(p.Status(), QString("Open File OK"));
    // The flag is cleared once the command-line file has been handled.
    QVERIFY(!p.ws.OpenCommandLineFile);
  }

  void missingCommandLineFileLeavesTheStartUpConfiguration() {
    Program p("NOFILE.DAT");
    p.menu->Form_Load();
    QCOMPARE(p.prompt.Texts(), std::vector<std::string>{"File not found!"});
    QCOMPARE(p.cfg.CountryIndex, CountryUS);
    QVERIFY(p.cfg.Keys[28].Code1 == test::Definition({0x3D}));
    QCOMPARE(p.Status(), QString());
  }

  void buttonsSaveAndOpen() {
    Program p;
    p.menu->Form_Load();
    p.cfg.ToneVol = 12;
    // Queued answer for the save dialog; the open dialog below has its own queue.
    p.prompt.saveAnswers.push_back(p.folder.Dat("KEYS.DAT"));
    p.Click("CmdSave");
    QCOMPARE(p.Status(), QString("Save File OK"));

    p.cfg.ToneVol = 0;
    p.prompt.openAnswers.push_back(p.folder.Dat("KEYS.DAT"));
    p.Click("CmdOpen");
    QCOMPARE(p.Status(), QString("Open File OK"));
    QCOMPARE(p.cfg.ToneVol, std::int16_t(12));
    // A successful save and open leave no message box behind.
    QVERIFY(p.prompt.messages.empty());
  }
};

QTEST_MAIN(ConfigFileWindowTest)
#include "ConfigFileWindowTest.moc"
