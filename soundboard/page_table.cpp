/*
 * Describes the pages as rows of member pointers, so one piece of turning code serves them all. A
 * turn takes its two rows from pageRow(), walks an order of slots and resolves each through
 * slotField() to a field of the board. The orders are spans over constant arrays, so they stay
 * valid throughout the run.
 */
#include "soundboard/page_table.h"

#include <cassert>

#include "soundboard/fart_button_operator.h"

namespace gg {

namespace {

using F = FartButtonOperator;

// Most turns hide and show in the first two orders. The turns at the ends of
// the board have their own, and only the turns between pages 1 and 2 touch
// exitMenu, which stays shown on pages 2 to 10.
constexpr Slot kLeave[] = {Slot::Forward, Slot::Back, Slot::Reset, Slot::Panel};
constexpr Slot kEnter[] = {Slot::Panel, Slot::Reset, Slot::Forward, Slot::Back};
constexpr Slot kEnterFromFirst[] = {Slot::Reset, Slot::Panel, Slot::Forward, Slot::Back, Slot::ExitMenu};
constexpr Slot kLeaveForFirst[] = {Slot::Forward, Slot::Back, Slot::Reset, Slot::Panel, Slot::ExitMenu};
constexpr Slot kLeaveLast[] = {Slot::Back, Slot::Panel, Slot::Reset};

// Row p sits at index p - 1 and names the advert of the forward turn onto page p: page 2 has
// placementId, page 10 has placementId9.
const Page kPages[F::kPages] = {
    {&F::page1, &F::page1reset, &F::next, &F::goBack, {}, nullptr, {}},
    {&F::page2, &F::page2reset, &F::next2, &F::prev, kEnterFromFirst, &F::placementId, kLeaveForFirst},
    {&F::page3, &F::page3reset, &F::next3, &F::prev2, kEnter, &F::placementId2, kLeave},
    {&F::page4, &F::page4reset, &F::next4, &F::prev3, kEnter, &F::placementId3, kLeave},
    {&F::page5, &F::page5reset, &F::next5, &F::prev4, kEnter, &F::placementId4, kLeave},
    {&F::page6, &F::page6reset, &F::next6, &F::prev5, kEnter, &F::placementId5, kLeave},
    {&F::page7, &F::page7reset, &F::next7, &F::prev6, kEnter, &F::placementId6, kLeave},
    {&F::page8, &F::page8reset, &F::next8, &F::prev7, kEnter, &F::placementId7, kLeave},
    {&F::page9, &F::page9reset, &F::next9, &F::prev8, kEnter, &F::placementId8, kLeave},
    {&F::page10, &F::page10reset, nullptr, &F::prev9, kEnter, &F::placementId9, kLeaveLast},
};

} // namespace

std::span<const Slot> leaveForwardOrder() { return kLeave; }
// Leaves out ExitMenu: page 1 does not show it, and pages 2 to 9 are entered with it already
// shown.
std::span<const Slot> enterBackwardOrder() { return kEnter; }

const Page& pageRow(int page) {
  assert(page >= 1 && page <= F::kPages && "pageRow(): pages are numbered 1 to 10");
  return kPages[page - 1];
}

Page::Field slotField(const Page& page, Slot slot) {
  switch (slot) {
  case Slot::Panel: return page.panel;
  case Slot::Reset: return page.reset;
  case Slot::Forward: return page.forward;
  case Slot::Back: return page.back;
  // The pages share this one control, so the row is not consulted.
  case Slot::ExitMenu: return &F::exitMenu;
  }
  return nullptr;
}

} // namespace gg
