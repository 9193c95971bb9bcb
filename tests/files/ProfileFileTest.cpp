#include <gtest/gtest.h>

#include <string>

#include "files/ProfileFile.h"

namespace zolt {
namespace {

// A file as an editor on the target system leaves it: CR LF, names in any
// case, blanks, comments, duplicates, junk.
const std::string kHandWritten =
    "; written by hand\r\n"
    "stray=before any section\r\n"
    "[KeyPara]\r\n"
    "  Key_Delay  =  05  \r\n"
    "country=32\r\n"
    "country=35\r\n"
    "no equals sign here\r\n"
    "empty=\r\n"
    "\r\n"
    "[keypara]\r\n"
    "tone_vol=7\r\n"
    "[ MSR ]\r\n"
    "\ttrack1_out\t=\t1\t\r\n"
    "[Extra]\n"  // a line ended by LF alone
    "a=b=c\n"
    "long=" +
    std::string(250, 'x') + "\r\n";

struct ReadCase {
  const char* section;
  const char* key;
  std::string value;
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, ReadsAsTheProfileFunctionsDo) {
  const auto doc = ProfileDocument::Parse(kHandWritten);
  EXPECT_EQ(doc.GetString(GetParam().section, GetParam().key), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(ReadCase{"keypara", "KEY_DELAY", "05"},            // any case, blanks around name and value
                      ReadCase{"KeyPara", "country", "32"},              // the first of duplicate keys
                      ReadCase{"KeyPara", "tone_vol", ""},               // only the first section of a name is read
                      ReadCase{"KeyPara", "no equals sign here", ""},    // not a key line
                      ReadCase{"KeyPara", "empty", ""},                  //
                      ReadCase{"KeyPara", "missing", ""},                // missing key
                      ReadCase{"Nowhere", "country", ""},                // missing section
                      ReadCase{"msr", "track1_out", "1"},                // tabs are blanks; blanks around the name
                      ReadCase{"Extra", "a", "b=c"},                     // LF line ends; the first "=" splits
                      ReadCase{"Extra", "long", std::string(199, 'x')},  // at most 199 characters
                      ReadCase{"", "stray", ""}));                       // keys before any section belong to none

TEST(ProfileWrite, UpdatesInPlaceAppendsToItsSectionAndKeepsEverythingElse) {
  auto doc = ProfileDocument::Parse(kHandWritten);
  doc.SetString("KEYPARA", "COUNTRY", "30");    // existing key: its line, its spelling
  doc.SetString("KeyPara", "repeat", "1");      // new key: end of the first section of the name
  doc.SetString("RFID", "RFID_out_scan", "0");  // new section: end of the file
  doc.SetString("RFID", "RFID_out_make", "1");

  const std::string expected =
      "; written by hand\r\n"
      "stray=before any section\r\n"
      "[KeyPara]\r\n"
      "  Key_Delay  =  05  \r\n"
      "country=30\r\n"
      "country=35\r\n"
      "no equals sign here\r\n"
      "empty=\r\n"
      "repeat=1\r\n"
      "\r\n"
      "[keypara]\r\n"
      "tone_vol=7\r\n"
      "[ MSR ]\r\n"
      "\ttrack1_out\t=\t1\t\r\n"
      "[Extra]\r\n"
      "a=b=c\r\n"
      "long=" +
      std::string(250, 'x') +
      "\r\n"
      "[RFID]\r\n"
      "RFID_out_scan=0\r\n"
      "RFID_out_make=1\r\n";
  EXPECT_EQ(doc.Serialize(), expected);
  EXPECT_EQ(doc.GetString("keypara", "country"), "30");
  EXPECT_EQ(doc.GetString("keypara", "repeat"), "1");
  EXPECT_EQ(doc.GetString("rfid", "rfid_out_make"), "1");
}

TEST(ProfileWrite, NewDocumentAndLastLineWithoutLineEnd) {
  ProfileDocument fresh;
  fresh.SetString("A", "x", "1");
  fresh.SetString("B", "y", "2");
  fresh.SetString("A", "z", "3");
  EXPECT_EQ(fresh.Serialize(), "[A]\r\nx=1\r\nz=3\r\n[B]\r\ny=2\r\n");

  auto doc = ProfileDocument::Parse("[A]\nx=1");  // no line end at the end of the file
  doc.SetString("A", "y", "2");
  EXPECT_EQ(doc.Serialize(), "[A]\r\nx=1\r\ny=2\r\n");
  EXPECT_EQ(ProfileDocument::Parse("").Serialize(), "");
}

TEST(ProfileNames, CaseIsIgnoredInTheCodePage) {
  // Windows-1252: é (E9) and É (C9) are one letter in two cases.
  const auto doc = ProfileDocument::Parse("[Caf\xE9]\r\nn\xE9=1\r\n");
  EXPECT_EQ(doc.GetString("CAF\xC9", "N\xC9"), "1");
}

}  // namespace
}  // namespace zolt
