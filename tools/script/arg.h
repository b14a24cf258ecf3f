#pragma once
// The words a script command takes, checked when the script is read.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gg::script {

// What one word of a command must be; checked when the script is read, so a
// verb's action can trust its words.
struct Arg {
  enum Kind { Word, Key, FileName, Int, Num, Choice };
  Kind kind = Word;
  int64_t leastInt = 0, mostInt = 0; // the range of an Int, both ends included
  double least = 0, most = 0;        // the range of a Num, both ends included
  std::vector<std::string_view> choices;
  bool optional = false; // may be left out; only trailing words may be

  // True when `word` is what this argument asks for.
  bool fits(const std::string& word) const;
  // What the argument must be, for the message refusing a word: "a number from 0 to 86400".
  std::string describe() const;
};

Arg word();
// A key or setting name of the save: no zero byte nor any other control byte,
// which no key of the game holds and which a report could not show.
Arg key();
// A plain file name: no folder part, not "." or "..".
Arg fileName();
Arg whole(int64_t least, int64_t most);
// A finite number in the range.
Arg real(double least, double most);
Arg oneOf(std::vector<std::string_view> choices);
Arg optional(Arg arg);

} // namespace gg::script
