// Comparing two configurations in a Qt test by their dumps: on a difference
// the failure names the lines that differ.
#pragma once

#include <QByteArray>
#include <QTest>
#include <sstream>
#include <string>

#include "ConfigFixtures.h"

namespace zolt::test {

// The lines of two dumps that differ, for the failure message.
inline QByteArray DumpDifference(const std::string& actual, const std::string& expected) {
  std::istringstream a(actual), e(expected);
  std::string la, le, out;
  while (static_cast<bool>(std::getline(a, la)) | static_cast<bool>(std::getline(e, le)))
    if (la != le) out += "got  " + la + "\nwant " + le + "\n";
  return QByteArray::fromStdString(out);
}

}  // namespace zolt::test

// Two configurations hold the same records.
#define COMPARE_DUMPS(actual, expected)                                \
  QVERIFY2(::zolt::test::Dump(actual) == ::zolt::test::Dump(expected), \
           ::zolt::test::DumpDifference(::zolt::test::Dump(actual), ::zolt::test::Dump(expected)))
// A configuration's dump is the expected text.
#define COMPARE_DUMP(actual, expectedDump)               \
  QVERIFY2(::zolt::test::Dump(actual) == (expectedDump), \
           ::zolt::test::DumpDifference(::zolt::test::Dump(actual), (expectedDump)))
