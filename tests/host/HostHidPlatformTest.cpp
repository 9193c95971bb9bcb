// The host's way to a hidraw node's report descriptor: only names of hidraw
// nodes are turned into sysfs paths. A node that cannot be opened gives the
// system's reason.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/HostHidPlatform.h"

namespace zolt {
namespace {

namespace fs = std::filesystem;

class HidrawDescriptor : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("zolt-sysfs-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    Put("hidraw7", {0x06, 0x00, 0xFF, 0x09, 0x01});
    // A file that a path escaping the node's folder would reach.
    Put("secret", {0x42});
  }
  void TearDown() override { fs::remove_all(root_); }

  void Put(const std::string& node, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(root_ / node / "device");
    std::ofstream out(root_ / node / "device" / "report_descriptor", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  fs::path root_;
};

TEST_F(HidrawDescriptor, ReadsTheNodesDescriptorFromSysfs) {
  const auto bytes = ReadHidrawReportDescriptor("/dev/hidraw7", root_.string());
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0x06, 0x00, 0xFF, 0x09, 0x01}));
}

TEST_F(HidrawDescriptor, RefusesPathsThatAreNoHidrawNode) {
  for (const std::string path : {"/dev/hidraw", "/dev/hidraw7x", "/dev/../secret", "/dev/secret", "/tmp/hidraw7",
                                 "hidraw7", "/dev/hidraw7/../../secret", ""}) {
    EXPECT_FALSE(ReadHidrawReportDescriptor(path, root_.string()).has_value()) << path;
  }
}

TEST_F(HidrawDescriptor, MissingNodeGivesNothing) {
  // Neither sysfs nor the node itself (no /dev/hidraw4242 exists).
  EXPECT_FALSE(ReadHidrawReportDescriptor("/dev/hidraw4242", root_.string()).has_value());
}

TEST_F(HidrawDescriptor, OpenGivesTheSystemsReason) {
  HostHidPlatform hid;
  int error = 0;
  EXPECT_EQ(hid.Open("/dev/hidraw4242", error), nullptr);
  EXPECT_EQ(error, ENOENT);

  // A node nobody may open, opened by an ordinary user (root gives up its
  // rights in a child process first).
  const fs::path node = root_ / "hidraw7" / "node";
  std::ofstream(node).put('x');
  fs::permissions(node, fs::perms::none);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(255);
    ::_exit(HidrawOpenError(node.string()));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), EACCES);
}

}  // namespace
}  // namespace zolt
