#pragma once
// Names for the cases of parameterised tests. ctest lists every case by its
// name on one line, so a case is named for what it is, never by its value.
#include <cctype>
#include <string>
#include <string_view>

namespace gg::test {

// "half a step up" -> "HalfAStepUp": each word capitalised, anything that is
// not a letter or a digit dropped, as test names allow no other characters.
inline std::string caseName(std::string_view what) {
  std::string name;
  bool wordStart = true;
  for (char c : what) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? char(std::toupper(u)) : c;
    wordStart = false;
  }
  return name;
}

// The name generator of a table of cases whose field `what` says what each is.
struct NamedByWhat {
  template <class Info> std::string operator()(const Info& info) const { return caseName(info.param.what); }
};

} // namespace gg::test
