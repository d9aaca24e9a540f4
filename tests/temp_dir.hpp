// A folder of fixture files for a test, under TMPDIR or /tmp, removed at the end of the test.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// The folder and everything in it are removed when this goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Writes a file below the folder and gives its full path.
  std::string Write(const std::string& name, std::string_view content) const;

 private:
  std::string path_;
};

}  // namespace testing_support
