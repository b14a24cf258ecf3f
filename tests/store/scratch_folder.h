#pragma once
// Helpers shared by the save store's tests; the picture tests use the
// scratch folder too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace gg::test {

// A fresh empty folder for one test, removed with everything in it at the end.
// Its name is new, so test programs running at once never share a file.
class ScratchFolder {
public:
  explicit ScratchFolder(const std::string& prefix = "gg-store") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a scratch folder from " << pattern;
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

inline std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The engine diagnostic lines written while action runs, without the
// "gasgiants: " prefix. Any other text on standard error fails the test.
inline std::vector<std::string> diagnosticsDuring(const std::function<void()>& action) {
  testing::internal::CaptureStderr();
  action();
  const std::string text = testing::internal::GetCapturedStderr();
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    std::string line = text.substr(start, end - start);
    const std::string prefix = "gasgiants: ";
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << "not an engine diagnostic: " << line;
    lines.push_back(line.substr(std::min(prefix.size(), line.size())));
    start = end + 1;
  }
  return lines;
}

} // namespace gg::test
