// The whole program against the stand-in keyboard: a configuration saved,
// programmed over USB and PS/2, read back and opened again gives the bytes it
// gave when the fixtures were made, and the records it started from.
#include <QtTest>
#include <filesystem>
#include <sstream>

#include "AppRig.h"
#include "ConfigFixtures.h"
#include "DumpCompare.h"
#include "ScratchFiles.h"

using namespace zolt;

namespace {

const std::string kFixtures = ZOLT_APP_FIXTURES;

// Compares with a kept file; a missing one is written beside it as ".new" for
// a person to look at and keep.
bool SameAsFixture(const std::string& name, const std::string& bytes) {
  const std::string path = kFixtures + "/" + name;
  if (!std::filesystem::exists(path)) {
    test::WriteText(path + ".new", bytes);
    qWarning("no fixture %s: wrote %s.new", name.c_str(), path.c_str());
    return false;
  }
  return test::ReadText(path) == bytes;
}

std::string ImageBytes(const DeviceImageBytes& image) { return std::string(image.begin(), image.end()); }

}  // namespace

class ProgramFilesAndKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void savedFileAndProgrammedImageKeepTheirBytes() {
    test::AppRig r;
    r.program.Start();
    Configuration expected;
    Layouts expectedLayouts;
    test::FullConfiguration(r.cfg(), r.program.layouts, CountryUK);
    test::FullConfiguration(expected, expectedLayouts, CountryUK);

    r.SaveAs("FULL.DAT");
    QCOMPARE(r.Status(), QString("Save File OK"));
    QVERIFY(SameAsFixture("full-uk.dat", test::ReadText(r.folder.Dat("FULL.DAT"))));

    for (const bool usb : {true, false}) {
      r.Find<QRadioButton>(usb ? "OptUSB" : "OptPS2")->click();
      QCOMPARE(r.program.ws.UseUsb, usb);
      r.keyboard().Memory().fill(0);
      r.Click("CmdPAD");
      QCOMPARE(r.Status(), QString("Write Device OK"));
      QVERIFY(SameAsFixture("full-uk.img", ImageBytes(r.keyboard().Memory())));
    }
    COMPARE_DUMPS(r.cfg(), expected);
  }

  void readBackAndOpenGiveTheRecordsAgain() {
    Configuration expected;
    Layouts expectedLayouts;
    test::FullConfiguration(expected, expectedLayouts, CountryUK);

    // The image keeps frequencies in steps of 5 Hz.
    Configuration readBack = expected;
    readBack.ToneFreq = 2895;
    readBack.ToneFreqReader = 1230;
    for (const bool usb : {true, false}) {
      test::AppRig r;
      r.program.Start();
      const std::string image = test::ReadText(kFixtures + "/full-uk.img");
      QCOMPARE(image.size(), kDeviceImageSize);
      std::copy(image.begin(), image.end(), r.keyboard().Memory().begin());
      r.Find<QRadioButton>(usb ? "OptUSB" : "OptPS2")->click();
      r.Click("CmdRADS");
      QCOMPARE(r.Status(), QString("Read Device OK"));
      COMPARE_DUMPS(r.cfg(), readBack);
    }

    test::AppRig r;
    r.program.Start();
    test::WriteText(r.folder.Dat("FULL.DAT"), test::ReadText(kFixtures + "/full-uk.dat"));
    r.OpenFile("FULL.DAT");
    QCOMPARE(r.Status(), QString("Open File OK"));
    COMPARE_DUMPS(r.cfg(), expected);
  }
};

QTEST_MAIN(ProgramFilesAndKeyboardTest)
#include "ProgramFilesAndKeyboardTest.moc"
