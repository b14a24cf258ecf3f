#include "soundboard/fart_button_operator.h"

#include <cassert>
#include <string>

#include "platform/adverts.h"
#include "platform/log.h"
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
  // The name of each entry is spelled from the member itself, so a handler's
  // name can never drift from the function it runs.
#define GG_HANDLER(name) Handler<F>{#name, &F::name}
  static constexpr Handler<F> table[] = {
      GG_HANDLER(PlayP1A1),  GG_HANDLER(PlayP1A2),  GG_HANDLER(PlayP1A3),  GG_HANDLER(PlayP1A4),
      GG_HANDLER(PlayP1A5),  GG_HANDLER(PlayP1A6),  GG_HANDLER(PlayP1A7),  GG_HANDLER(PlayP1A8),
      GG_HANDLER(PlayP1A9),  GG_HANDLER(PlayP1A10), GG_HANDLER(PlayP2A1),  GG_HANDLER(PlayP2A2),
      GG_HANDLER(PlayP2A3),  GG_HANDLER(PlayP2A4),  GG_HANDLER(PlayP2A5),  GG_HANDLER(PlayP2A6),
      GG_HANDLER(PlayP2A7),  GG_HANDLER(PlayP2A8),  GG_HANDLER(PlayP2A9),  GG_HANDLER(PlayP2A10),
      GG_HANDLER(PlayP3A1),  GG_HANDLER(PlayP3A2),  GG_HANDLER(PlayP3A3),  GG_HANDLER(PlayP3A4),
      GG_HANDLER(PlayP3A5),  GG_HANDLER(PlayP3A6),  GG_HANDLER(PlayP3A7),  GG_HANDLER(PlayP3A8),
      GG_HANDLER(PlayP3A9),  GG_HANDLER(PlayP3A10), GG_HANDLER(PlayP4A1),  GG_HANDLER(PlayP4A2),
      GG_HANDLER(PlayP4A3),  GG_HANDLER(PlayP4A4),  GG_HANDLER(PlayP4A5),  GG_HANDLER(PlayP4A6),
      GG_HANDLER(PlayP4A7),  GG_HANDLER(PlayP4A8),  GG_HANDLER(PlayP4A9),  GG_HANDLER(PlayP4A10),
      GG_HANDLER(PlayP5A1),  GG_HANDLER(PlayP5A2),  GG_HANDLER(PlayP5A3),  GG_HANDLER(PlayP5A4),
      GG_HANDLER(PlayP5A5),  GG_HANDLER(PlayP5A6),  GG_HANDLER(PlayP5A7),  GG_HANDLER(PlayP5A8),
      GG_HANDLER(PlayP5A9),  GG_HANDLER(PlayP5A10), GG_HANDLER(PlayP6A1),  GG_HANDLER(PlayP6A2),
      GG_HANDLER(PlayP6A3),  GG_HANDLER(PlayP6A4),  GG_HANDLER(PlayP6A5),  GG_HANDLER(PlayP6A6),
      GG_HANDLER(PlayP6A7),  GG_HANDLER(PlayP6A8),  GG_HANDLER(PlayP6A9),  GG_HANDLER(PlayP6A10),
      GG_HANDLER(PlayP7A1),  GG_HANDLER(PlayP7A2),  GG_HANDLER(PlayP7A3),  GG_HANDLER(PlayP7A4),
      GG_HANDLER(PlayP7A5),  GG_HANDLER(PlayP7A6),  GG_HANDLER(PlayP7A7),  GG_HANDLER(PlayP7A8),
      GG_HANDLER(PlayP7A9),  GG_HANDLER(PlayP7A10), GG_HANDLER(PlayP8A1),  GG_HANDLER(PlayP8A2),
      GG_HANDLER(PlayP8A3),  GG_HANDLER(PlayP8A4),  GG_HANDLER(PlayP8A5),  GG_HANDLER(PlayP8A6),
      GG_HANDLER(PlayP8A7),  GG_HANDLER(PlayP8A8),  GG_HANDLER(PlayP8A9),  GG_HANDLER(PlayP8A10),
      GG_HANDLER(PlayP9A1),  GG_HANDLER(PlayP9A2),  GG_HANDLER(PlayP9A3),  GG_HANDLER(PlayP9A4),
      GG_HANDLER(PlayP9A5),  GG_HANDLER(PlayP9A6),  GG_HANDLER(PlayP9A7),  GG_HANDLER(PlayP9A8),
      GG_HANDLER(PlayP9A9),  GG_HANDLER(PlayP9A10), GG_HANDLER(PlayP10A1), GG_HANDLER(PlayP10A2),
      GG_HANDLER(PlayP10A3), GG_HANDLER(PlayP10A4), GG_HANDLER(PlayP10A5), GG_HANDLER(PlayP10A6),
      GG_HANDLER(PlayP10A7), GG_HANDLER(PlayP10A8), GG_HANDLER(PlayP10A9), GG_HANDLER(PlayP10A10),

      GG_HANDLER(ResetPage1), GG_HANDLER(ResetPage2), GG_HANDLER(ResetPage3), GG_HANDLER(ResetPage4),
      GG_HANDLER(ResetPage5), GG_HANDLER(ResetPage6), GG_HANDLER(ResetPage7), GG_HANDLER(ResetPage8),
      GG_HANDLER(ResetPage9), GG_HANDLER(ResetPage10),

      GG_HANDLER(NextPG2), GG_HANDLER(NextPG3), GG_HANDLER(NextPG4), GG_HANDLER(NextPG5), GG_HANDLER(NextPG6),
      GG_HANDLER(NextPG7), GG_HANDLER(NextPG8), GG_HANDLER(NextPG9), GG_HANDLER(NextPG10),

      GG_HANDLER(PrevPG2), GG_HANDLER(PrevPG3), GG_HANDLER(PrevPG4), GG_HANDLER(PrevPG5), GG_HANDLER(PrevPG6),
      GG_HANDLER(PrevPG7), GG_HANDLER(PrevPG8), GG_HANDLER(PrevPG9), GG_HANDLER(PrevPG10),

      GG_HANDLER(ShowAd),  GG_HANDLER(ShowAd2), GG_HANDLER(ShowAd3), GG_HANDLER(ShowAd4), GG_HANDLER(ShowAd5),
      GG_HANDLER(ShowAd6), GG_HANDLER(ShowAd7), GG_HANDLER(ShowAd8), GG_HANDLER(ShowAd9),
  };
#undef GG_HANDLER
  return table;
}

void FartButtonOperator::start() { adverts().initialize(gameId, testMode); }

Object* FartButtonOperator::sound(int index) {
  // The board expects a hundred sounds; a scene that wired fewer loses the
  // missing buttons' sounds, not the whole board.
  if (index < int(fartsAll.size()) && fartsAll[index]) return fartsAll[index];
  log().warning("The soundboard has no sound object fartsAll[" + std::to_string(index) + "]");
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
