#pragma once
// The commands a script may use: each verb with the words it takes and what
// it does. Adding a command is adding one row to the table in verbs.cpp.
#include <span>
#include <string_view>
#include <vector>

#include "tools/script/arg.h"

namespace gg::script {

class Driver;
struct Command;

// When a verb can act: any time, or only in a running application (without
// one the command is ignored, and an expectation fails).
enum class When { Anytime, InRun };

struct Verb {
  std::string_view name; // "press"; an expectation is "expect <what>"
  std::vector<Arg> args;
  When when = When::InRun;
  void (*act)(Driver& driver, const Command& command) = nullptr;
};

// Every verb; the expectation verbs take one word more than their own name:
// `expect active P true`.
std::span<const Verb> verbs();

} // namespace gg::script
