/*
 * Creates a uniquely named folder, keeps its path for writing fixtures, and walks that path to
 * delete the tree.
 */
#include "tests/temp_dir.hpp"

#include <ftw.h>
#include <cstdlib>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = base != nullptr && *base != '\0' ? base : "/tmp";
  pattern += "/structfields-test-XXXXXX";
  // mkdtemp overwrites the six X's in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // FTW_DEPTH visits contents before their folder, as remove fails on a non-empty one; FTW_PHYS
  // keeps the walk from following symbolic links out of the tree.
  nftw(
      path_.c_str(),
      [](const char* name, const struct stat*, int, struct FTW*) { return std::remove(name); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

std::string TempDir::Write(const std::string& name, std::string_view content) const {
  std::string full = path_ + "/" + name;
  // Replaces a file of the same name; a subfolder in name must already exist, or the open fails
  // and the check below throws.
  std::ofstream file(full, std::ios::binary);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!file.good()) throw std::runtime_error("writing a fixture failed");
  return full;
}

}  // namespace testing_support
