#pragma once
// Checks for a programmer's mistake that stay in every build: where a
// release build would otherwise read past a table or through nothing, the
// program ends with one line on standard error that says what was wrong.
namespace gg {

// Writes "gasgiants: <what>" on standard error and aborts.
[[noreturn]] void misuse(const char* what);

// misuse(what) unless `holds`.
inline void require(bool holds, const char* what) {
  if (!holds) [[unlikely]]
    misuse(what);
}

} // namespace gg
