// The page's choice of the canvas's pixels per CSS pixel
// (tools/web/pixel_ratio.js), fed frames made up here: lowered a step at
// a time while frames come late for want of drawing, never for the game's
// own slow work nor a stall, raised after a calm spell, and a raise that
// brings late frames back soon taken back with a longer calm before the
// next try.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const source = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '../../tools/web/pixel_ratio.js'), 'utf8');
const PixelRatio = new Function(`${source}\nreturn PixelRatio;`)();

// Plays runs of frames (each { spells, gapMs, workMs }: that many spells
// of 60 frames, each `gapMs` after the one before, or `gapMs(frame)`, a
// stall of `stallMs` before the run if given) on a screen of
// `device` pixels per CSS pixel; returns the ratio at the start and after
// each change, with the second it changed at.
function play(runs, device = 3) {
  const ratio = PixelRatio();
  const changes = [{ at: 0, ratio: ratio.of(device) }];
  let now = 0;
  ratio.frame(now, 2, device); // the first frame, which nothing comes before
  for (const { spells, gapMs, workMs = 2, stallMs = 0 } of runs) {
    now += stallMs;
    if (stallMs) ratio.frame(now, 2, device);
    for (let frame = 0; frame < spells * 60; ++frame) {
      now += typeof gapMs === 'function' ? gapMs(frame) : gapMs;
      if (ratio.frame(now, workMs, device)) changes.push({ at: now / 1000, ratio: ratio.of(device) });
    }
  }
  return changes;
}
const ratios = (changes) => changes.map((change) => change.ratio);

// Whole milliseconds, so that the seconds add up exactly.
const onTime = (spells) => ({ spells, gapMs: 16 });
const slowDrawing = (spells) => ({ spells, gapMs: 32 });

test('frames that keep up, or are late only for the game\'s own work or a stall, keep the ratio', () => {
  const cases = [
    { what: 'on time at 60 Hz', runs: [onTime(60)] },
    { what: 'on time at 120 Hz', runs: [{ spells: 60, gapMs: 8 }] },
    { what: 'a tick missed now and then', runs: [{ spells: 60, gapMs: (frame) => (frame % 10 ? 16 : 33) }] },
    { what: 'late for the game\'s own work', runs: [{ spells: 30, gapMs: 32, workMs: 20 }] },
    { what: 'a hidden page between', runs: [onTime(5), { ...onTime(5), stallMs: 30000 }, { ...onTime(5), stallMs: 300 }] },
  ];
  for (const { what, runs } of cases) assert.deepEqual(ratios(play(runs)), [2], what);
  assert.deepEqual(ratios(play([slowDrawing(30)], 1)), [1], 'a screen of one pixel per CSS pixel is not lowered');
});

test('slow drawing lowers the ratio a step a spell, no lower than one', () => {
  assert.deepEqual(ratios(play([slowDrawing(30)])), [2, 1.75, 1.5, 1.25, 1]);
  assert.deepEqual(ratios(play([slowDrawing(30)], 1.5)), [1.5, 1.25, 1], 'a screen of 1.5');
});

test('a calm spell raises the ratio a step at a time, and a raise that brings late frames back soon is taken back', () => {
  // Ten seconds of calm after the step down, then up.
  const calm = play([slowDrawing(1), onTime(10), onTime(50)]);
  assert.deepEqual(ratios(calm), [2, 1.75, 2]);
  assert.equal(Math.floor(calm[2].at - calm[1].at), 10, 'the calm before the raise');
  // Late frames come back a second after each raise: each try waits
  // twice as long as the one before.
  const relapses = play([slowDrawing(1), onTime(11), slowDrawing(1), onTime(21), slowDrawing(1), onTime(60)]);
  assert.deepEqual(ratios(relapses), [2, 1.75, 2, 1.75, 2, 1.75, 2]);
  const waits = [2, 4, 6].map((i) => Math.floor(relapses[i].at - relapses[i - 1].at));
  assert.deepEqual(waits, [10, 20, 40]);
});
