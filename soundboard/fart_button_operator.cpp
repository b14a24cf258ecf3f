#include "soundboard/fart_button_operator.h"

#include <cassert>
#include <string>

#include "platform/adverts.h"
#include "platform/diagnostics.h"
#include "platform/handler_table.h"
#include "platform/object.h"
#include "shell/show_ad_when_ready.h"
#include "soundboard/page_table.h"

namespace gg {

namespace {

using F = FartButtonOperator;

// Shows or hides the controls of `page` in `order`; a slot the page does not
// have (the last page's forward control) is skipped.
void setControls(F& board, const Page& page, std::span<const Slot> order, bool active) {
  for (Slot slot : order) {
    const Page::Field field = slotField(page, slot);
    if (!field) continue;
    Object* control = board.*field;
    assert(control && "FartButtonOperator: a page control is not wired in the scene");
    control->setActive(active);
  }
}

void checkPage(int page) {
  assert(page >= 1 && page <= F::kPages && "FartButtonOperator: pages are numbered 1 to 10");
}

int firstSoundOf(int page) { return F::kSoundsPerPage * (page - 1); }

} // namespace

std::span<const Handler<FartButtonOperator>> FartButtonOperator::handlers() {
  static const HandlerTable<F> table = [] {
    HandlerTable<F> families;
    families.family("PlayP{}A{}", &F::play, numbered(1, kPages), numbered(1, kSoundsPerPage))
        .family("ResetPage{}", &F::resetPage, numbered(1, kPages))
        .family("NextPG{}", &F::turnForward, numbered(2, kPages))
        .family("PrevPG{}", &F::turnBack, numbered(2, kPages))
        .family("ShowAd{}", &F::showAd, numberedAfterFirst(kPages - 1));
    return families;
  }();
  return table.handlers();
}

void FartButtonOperator::start() { adverts().initialize(gameId, testMode); }

Object* FartButtonOperator::sound(int index) {
  // The board expects a hundred sounds; a scene that wired fewer loses the
  // missing buttons' sounds, not the whole board.
  if (index < int(fartsAll.size()) && fartsAll[index]) return fartsAll[index];
  diagnostic("The soundboard has no sound object fartsAll[" + std::to_string(index) + "]");
  return nullptr;
}

void FartButtonOperator::play(int page, int soundOfPage) {
  checkPage(page);
  assert(soundOfPage >= 1 && soundOfPage <= kSoundsPerPage && "FartButtonOperator: sounds are numbered 1 to 10");
  // Activating a sound object that is already active plays nothing: each
  // sound plays once until its page is reset.
  if (Object* object = sound(firstSoundOf(page) + soundOfPage - 1)) object->setActive(true);
}

void FartButtonOperator::resetPage(int page) {
  checkPage(page);
  for (int index = firstSoundOf(page); index < firstSoundOf(page) + kSoundsPerPage; ++index)
    if (Object* object = sound(index)) object->setActive(false);
}

void FartButtonOperator::turnForward(int toPage) {
  assert(toPage >= 2 && "FartButtonOperator: no forward turn leads to page 1");
  const Page& from = pageRow(toPage - 1);
  const Page& to = pageRow(toPage);
  setControls(*this, from, leaveForwardOrder(), false);
  // The advert is only asked for; the turn never waits for it.
  startSequence(ShowAdWhenReady(toPage - 1));
  setControls(*this, to, to.enterForward, true);
}

void FartButtonOperator::turnBack(int fromPage) {
  assert(fromPage >= 2 && "FartButtonOperator: no backward turn leaves page 1");
  const Page& from = pageRow(fromPage);
  const Page& to = pageRow(fromPage - 1);
  setControls(*this, from, from.leaveBackward, false);
  setControls(*this, to, enterBackwardOrder(), true);
}

void FartButtonOperator::showAd(int number) { startSequence(ShowAdWhenReady(number)); }

Task<> FartButtonOperator::ShowAdWhenReady(int number) {
  // Advert number N belongs to the forward turn onto page N + 1.
  co_await showAdWhenReady(adverts(), this->*pageRow(number + 1).advert);
}

} // namespace gg
