#pragma once
// The soundboard's pages: which controls each page shows, and in which order
// a page turn hides the page it leaves and shows the page it enters. The board
// runs its turns from this table and the scene builds and wires its controls
// from it, so the two can never disagree about a page.
#include <span>
#include <string>

namespace gg {

class FartButtonOperator;
class Object;

// The controls of one page.
enum class Slot { Panel, Reset, Forward, Back, ExitMenu };

struct Page {
  using Field = Object* FartButtonOperator::*;
  Field panel;
  Field reset;
  Field forward; // nullptr on the last page
  Field back;    // page 1 has no back control: goBack takes its place
  // The order in which a forward turn shows this page, and the placement of
  // the advert it asks for (nullptr on page 1, which no forward turn reaches).
  std::span<const Slot> enterForward;
  std::string FartButtonOperator::*advert;
  // The order in which a backward turn hides this page (empty on page 1).
  std::span<const Slot> leaveBackward;
};

// Every forward turn hides the page it leaves in this order, and every
// backward turn shows the page it enters in this one.
std::span<const Slot> leaveForwardOrder();
std::span<const Slot> enterBackwardOrder();

// Page `page`, 1..10.
const Page& pageRow(int page);

// The field of `page` that holds `slot`; nullptr when the page has none.
Page::Field slotField(const Page& page, Slot slot);

} // namespace gg
