// Reading a whole file, and replacing a file so that it is never left
// half-written.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace zolt {

// True when the name is a file that can be opened for its contents (a folder,
// a device or a pipe is not).
bool IsExistingFile(const std::string& path);

// True when anything of that name exists (a folder as well).
bool NameExists(const std::string& path);

// True when the name is a folder.
bool IsFolder(const std::string& path);

// Reads the whole file into contents; anything but a plain file (a folder, a
// pipe, a device) is refused without waiting.
std::error_code ReadWholeFile(const std::string& path, std::string& contents);

// How a save makes its new file: without a name until it is complete where
// the filesystem allows it (a save killed meanwhile leaves nothing behind),
// else, or when asked, under a name of its own from the start.
enum class NewFile { UnnamedWherePossible, Named };

// Writes the contents to a new file in the same folder and renames it over the
// file of that name, which is therefore either left as it was or replaced
// whole. A file that exists is replaced only when it may be written and is a
// plain file, and keeps its permissions; a symbolic link is written through
// (the file it names is replaced, the link stays). On failure the new file is
// removed and the reason is returned.
//
// While it has a name, the new file is ".<name>.zolt-save-<16 hex digits>",
// owned by the saving user and locked (flock) by the save until the rename.
// New files that earlier saves of the same file left behind when they were
// killed are removed first: names of exactly that form, plain files of this
// user, whose lock is free. Nothing else is removed.
std::error_code ReplaceFileContents(const std::string& path, std::string_view contents,
                                    NewFile how = NewFile::UnnamedWherePossible);

// The files a configuration is opened from and saved to, with the meanings of
// the functions above. The program uses the machine's files (DiskFiles); a
// fuzz target keeps them in memory so that no run waits for the disk.
class FileStore {
 public:
  virtual ~FileStore() = default;
  virtual bool IsExistingFile(const std::string& path) const = 0;
  virtual bool NameExists(const std::string& path) const = 0;
  virtual bool IsFolder(const std::string& path) const = 0;
  virtual std::error_code ReadWholeFile(const std::string& path, std::string& contents) const = 0;
  virtual std::error_code ReplaceFileContents(const std::string& path, std::string_view contents) = 0;
};

// The machine's files, through the functions above: every save is synced.
FileStore& DiskFiles();

}  // namespace zolt
