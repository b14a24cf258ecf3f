#pragma once
// The game log: the game's own lines and warnings, written to standard error
// and kept in memory for the tests and the script driver.
#include <string>
#include <string_view>
#include <vector>

namespace gg {

class Log {
public:
  struct Entry {
    bool warning;
    std::string text;
  };

  explicit Log(bool echo = true) : echo_(echo) {}

  void line(std::string_view text);
  void warning(std::string_view text);

  const std::vector<Entry>& entries() const { return entries_; }
  bool contains(std::string_view text) const;
  void clear() { entries_.clear(); }

private:
  void write(bool warning, std::string_view text);
  std::vector<Entry> entries_;
  bool echo_;
};

} // namespace gg
