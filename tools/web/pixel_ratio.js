// The canvas's pixels per CSS pixel, which the game's window sizes it by
// (emscripten_get_device_pixel_ratio in tools/web/page_library.js): the
// device's, at most two -- a phone's third is 2.25 times the pixels to
// shade for an edge a player holding it at arm's length does not see --
// and lowered a step at a time while frames come late for want of
// drawing, raised a step again after a calm spell. A step up that brings
// late frames back soon is taken back, and the calm the next try waits for
// doubles, so the picture never flickers between two sharpnesses.
// tools/web/site.mjs writes this into the page; tests/web/ reads it too.
function PixelRatio(settings) {
  var s = Object.assign({
    most: 2, // pixels per CSS pixel at most
    least: 1, // and at least, however late the frames
    step: 0.25, // what one change takes off or puts back
    spell: 60, // frames judged together
    lateShare: 0.2, // the share of a spell's frames that, late, lower the ratio
    calmLate: 2, // late frames a calm spell has at most
    calmMs: 10000, // calm spells in a row for this long raise the ratio
    relapseMs: 5000, // a lowering this soon after a raise takes it back
    // A frame that starts this long or longer after the one before is late
    // (a tick missed at 60 Hz, the pace the game is made for, also on a
    // faster screen)...
    lateMs: 1.5 * (1000 / 60),
    // ...unless the game's own work in the frame before took this long:
    // fewer pixels would not have made it sooner.
    workMs: 0.5 * (1000 / 60),
    stallMs: 250, // a longer gap (a hidden page, the browser busy elsewhere) is not judged
  }, settings);
  // The ceiling the ratio is lowered from: `most` on a dense screen, the
  // screen's own below that.
  var ceiling = s.most, calmNeeded = s.calmMs;
  var last = null, frames = 0, late = 0, spellStart = 0, calmSince = null, raisedAt = -Infinity;
  var of = function (device) { return Math.min(ceiling, device); };

  // A spell's verdict at `now`: whether the ceiling moved.
  function judge(now, device) {
    var top = Math.min(s.most, device), floor = Math.min(s.least, top);
    var lateFrames = late;
    frames = late = 0;
    if (lateFrames >= s.lateShare * s.spell) {
      calmSince = null;
      if (of(device) <= floor) return false;
      if (now - raisedAt < s.relapseMs) calmNeeded *= 2;
      ceiling = Math.max(floor, of(device) - s.step);
      return true;
    }
    if (lateFrames > s.calmLate) {
      calmSince = null;
      return false;
    }
    if (calmSince === null) calmSince = spellStart;
    if (of(device) >= top || now - calmSince < calmNeeded) return false;
    ceiling = Math.min(top, of(device) + s.step);
    raisedAt = now;
    calmSince = null;
    return true;
  }

  return {
    // The pixels per CSS pixel to draw at on a screen of `device` of them.
    of: function (device) { return of(device || 1); },
    // Takes a frame on a screen of `device` pixels per CSS pixel that
    // started at `start` (milliseconds) and took `work` of the game's own;
    // true when the ratio has changed and the canvas is to be sized anew.
    frame: function (start, work, device) {
      var before = last;
      last = { start: start, work: work };
      if (!before || start - before.start > s.stallMs) return false;
      if (frames === 0) spellStart = before.start;
      if (start - before.start >= s.lateMs && before.work < s.workMs) ++late;
      if (++frames < s.spell) return false;
      return judge(start, device || 1);
    },
  };
}
