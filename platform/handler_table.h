#pragma once
// A game class's handler table, spelled out once: handlers of their own, and
// families of like handlers, one per button and numbered in their names --
// ShowAd, ShowAd2 ...; PlayP1A1 ... PlayP10A10; NextPG2 ... NextPG10;
// PlayFarter1Jim ... PlayFarter20Tom. Every member of a family runs the one
// operation the family shares, with its own numbers, so a family is one row
// here instead of a function per button.
#include <algorithm>
#include <cassert>
#include <deque>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace gg {

// One number of a family's names: the values it runs over, and how each is
// spelled in the name.
struct FamilyNumber {
  int first = 1;
  int last = 1;
  std::function<std::string(int)> spell;
};

// first .. last, in digits: NextPG2 ... NextPG10.
FamilyNumber numbered(int first, int last);
// 1 .. last, the first with no number: ShowAd, ShowAd2 ... ShowAd9.
FamilyNumber numberedAfterFirst(int last);
// A name for each value from `first` on: {"Jim", ..., "Tom"} for the
// character numbers 1 ... 5.
FamilyNumber named(std::vector<std::string> names, int first = 1);

// `pattern` with each "{}" replaced by the next of `parts`, in order.
std::string spellName(std::string_view pattern, std::initializer_list<std::string> parts);

template <class T> class HandlerTable {
public:
  HandlerTable() = default;
  // Moving keeps every name where it is, so the table's names stay valid;
  // a copy would not.
  HandlerTable(HandlerTable&&) = default;
  HandlerTable(const HandlerTable&) = delete;
  HandlerTable& operator=(const HandlerTable&) = delete;

  // A handler of its own, under a name that outlives the table.
  HandlerTable& add(std::string_view name, void (T::*run)()) {
    checkNew(name);
    handlers_.emplace_back(name, run);
    return *this;
  }

  // A family over one number: "ResetPage{}" with numbered(1, 10) is
  // ResetPage1 ... ResetPage10, ResetPage4 running run(4).
  HandlerTable& family(std::string_view pattern, void (T::*run)(int), const FamilyNumber& n) {
    for (int a = n.first; a <= n.last; ++a) handlers_.emplace_back(keep(spellName(pattern, {n.spell(a)})), run, a);
    return *this;
  }

  // A family over two numbers, the first one outermost: "PlayP{}A{}" is
  // PlayP1A1, PlayP1A2, ..., PlayP3A7 running run(3, 7).
  HandlerTable& family(std::string_view pattern, void (T::*run)(int, int), const FamilyNumber& n,
                       const FamilyNumber& m) {
    for (int a = n.first; a <= n.last; ++a)
      for (int b = m.first; b <= m.last; ++b)
        handlers_.emplace_back(keep(spellName(pattern, {n.spell(a), m.spell(b)})), run, a, b);
    return *this;
  }

  std::span<const Handler<T>> handlers() const { return handlers_; }

private:
  void checkNew(std::string_view name) const {
    assert(std::none_of(handlers_.begin(), handlers_.end(), [&](const Handler<T>& h) { return h.name == name; }) &&
           "HandlerTable: two handlers share a name; a family's pattern or numbers overlap another");
  }
  std::string_view keep(std::string name) {
    checkNew(name);
    return names_.emplace_back(std::move(name));
  }

  std::deque<std::string> names_;  // a deque: adding a name never moves the others
  std::vector<Handler<T>> handlers_;
};

} // namespace gg
