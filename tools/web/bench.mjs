// Measures two browser builds side by side in headless Chromium on a phone
// (844 x 390 at device pixel ratio 3, touch), each served by its own
// tools/web/serve.mjs: the first frame over a slow link (1.6 Mbit/s, 150 ms
// round trips, CPU 4x slower), the menu's frames, the sound output's late
// quanta in a race minute with the CPU 6x slower (Jim picked, FART! tapped
// every few seconds), and the time from a finger going down on a
// soundboard key to its sound leaving the browser, on a quick tap (30 ms),
// with the parts of it that are the browser's own (from the touch to the
// page hearing it, and from the sound output to the speaker); the race's frames, a character picked and the race
// played for 20 s with the CPU at full speed and 20 s 4x slower; and a
// second visit's first frame with the host gone (played from what the
// first visit kept).
// A benchmark, not a test: it prints the figures and their ratios.
//   node tools/web/bench.mjs BEFORE_TREE BEFORE_FOLDER AFTER_TREE AFTER_FOLDER
// (tools/web/bench.sh builds the earlier version and runs this.)
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';

import { listen } from './listener.mjs';
import { decodePng, pixelsNear } from './picture.mjs';

const require = createRequire(join(resolve('tests/web'), 'package.json'));
const puppeteer = require('puppeteer-core');

const [beforeTree, beforeFolder, afterTree, afterFolder] = process.argv.slice(2);
if (!afterFolder) {
  console.error('usage: node tools/web/bench.mjs BEFORE_TREE BEFORE_FOLDER AFTER_TREE AFTER_FOLDER');
  process.exit(2);
}
const phone = { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const slowLink = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const share = (list, part) => [...list].sort((a, b) => a - b)[Math.floor((list.length - 1) * part)];
// A point of the game's 1920 x 1080 layout, from the screen's centre or
// its bottom right corner, in page pixels (the page is wider than 16:9).
const layout = phone.height / 1080;
const fromCentre = (x, y) => ({ x: phone.width / 2 + x * layout, y: phone.height / 2 + y * layout });
const fromBottomRight = (x, y) => ({ x: phone.width - x * layout, y: phone.height - y * layout });
const launch = () => puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=no-user-gesture-required'],
});
const raceFart = fromBottomRight(250, 170);

// From the menu into a race as a player gets there: Race!, Jim picked
// (tapped until the race's green FART! button shows), the countdown.
async function enterRace(page) {
  const tap = (point) => page.touchscreen.tap(point.x, point.y);
  const box = { w: 400 * layout, h: 200 * layout };
  const raceShows = async () => {
    const shot = decodePng(await page.screenshot({
      type: 'png', clip: { x: raceFart.x - box.w / 2, y: raceFart.y - box.h / 2, width: box.w, height: box.h } }));
    return pixelsNear(shot, [0.3, 0.8, 0.3]) > (shot.width * shot.height) / 10;
  };
  await tap(fromCentre(0, -330)); // Race!
  await sleep(3000);
  for (let tries = 0; !(await raceShows()); ++tries) {
    if (tries === 60) throw new Error('no race after a minute of taps on Jim\'s "Pick me!"');
    await tap(fromCentre(-780, 300));
    await sleep(1000);
  }
  await sleep(7500); // the countdown to GO
}

// The race's frames as a player meets them: into the race (enterRace),
// then the FART! button tapped once a second while the page's own frame marks are
// gathered, `ms` milliseconds with the CPU at full speed and as long again
// 4x slower. Each spell gives its frames a second, the median and 95th
// percentile of the time from one frame to the next, and how many of
// those took longer than 20 ms (a screen's tick missed at 60 Hz).
async function raceFrames(browser, address, ms) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  await page.goto(address);
  await page.waitForFunction(() => pageTimes.firstFrame !== null, { timeout: 60000 });
  await sleep(8500); // the menu's reveal
  await enterRace(page);
  const tap = (point) => page.touchscreen.tap(point.x, point.y);
  const spell = async () => {
    const from = await page.evaluate(() => pageTimes.ends.length);
    for (const end = Date.now() + ms; Date.now() < end; await sleep(1000)) await tap(raceFart);
    return page.evaluate((first) => {
      const ends = pageTimes.ends.slice(first);
      const gaps = ends.slice(1).map((end, i) => end - ends[i]).sort((a, b) => a - b);
      return { fps: (1000 * gaps.length) / (ends.at(-1) - ends[0]), gaps, canvas: `${Module.canvas.width} x ${Module.canvas.height}` };
    }, from);
  };
  const figures = { cpu1: await spell() };
  const session = await page.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  figures.cpu4 = await spell();
  await context.close();
  return figures;
}

// `folder` served by its own build's server (`tree`'s), as `./run web` does,
// on a free port: the server and the page's address.
async function serveBuild(tree, folder) {
  const { serve } = await import(resolve(tree, 'tools/web/serve.mjs'));
  const server = await serve(folder, 0);
  return { server, address: `http://127.0.0.1:${server.address().port}/` };
}

// A second visit's first frame (from the start of its load) with the host
// gone, at CPU x1 and x4: the first visit plays until its service worker
// has kept every file, then its tab closes and a new one opens. Null for
// a build that keeps nothing for offline play.
async function offlineVisits(tree, folder) {
  const { server, address } = await serveBuild(tree, folder);
  const browser = await launch();
  const context = await browser.createBrowserContext();
  const first = await context.newPage();
  await first.setViewport(phone);
  await first.goto(address);
  await first.waitForFunction(() => pageTimes.firstFrame !== null, { timeout: 60000 });
  const kept = await first.waitForFunction(async () => typeof site === 'object' && 'serviceWorker' in navigator &&
    (await navigator.serviceWorker.getRegistration()) !== undefined && (await caches.keys()).length === 1 &&
    (await (await caches.open((await caches.keys())[0])).keys()).length >= Object.keys(site.files).length,
  { timeout: 30000, polling: 500 }).then(() => true, () => false);
  await first.close();
  server.closeAllConnections();
  server.close();
  const figures = { cpu1: null, cpu4: null };
  for (const rate of kept ? [1, 4] : []) {
    const page = await context.newPage();
    await page.setViewport(phone);
    const session = await page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate });
    await page.goto(address);
    await page.waitForFunction(() => pageTimes.firstFrame !== null, { timeout: 30000 });
    figures[`cpu${rate}`] = Math.round(await page.evaluate(() => pageTimes.firstFrame));
    await page.close();
  }
  await browser.close();
  return figures;
}

async function measure(tree, folder) {
  const { server, address } = await serveBuild(tree, folder);
  const browser = await launch();
  const figures = { slowFirstFrameMs: [], tapToSoundMs: [], touchHeardMs: [] };
  figures.race = await raceFrames(browser, address, 20000);
  for (let run = 0; run < 3; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', slowLink);
    await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(address);
    await page.waitForFunction(() => pageTimes.firstFrame !== null, { timeout: 120000, polling: 200 });
    figures.slowFirstFrameMs.push(Math.round(await page.evaluate(() => pageTimes.firstFrame)));
    await context.close();
  }
  // The menu's frames at ratio 3; then a race, and how many of the sound
  // output's quanta came late in its first minute with the CPU 6x slower
  // (the worklet's own count; a build without it has none to give).
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    await page.goto(address);
    await page.waitForFunction(() => pageTimes.firstFrame !== null, { timeout: 60000 });
    await sleep(9000); // the menu's reveal
    const from = await page.evaluate(() => pageTimes.ends.length);
    await sleep(5000);
    figures.menuFrameMs = await page.evaluate((first) => {
      const ends = pageTimes.ends.slice(first);
      return ends.slice(1).map((end, i) => end - ends[i]).sort((a, b) => a - b)[Math.floor((ends.length - 1) / 2)];
    }, from);
    figures.canvas = await page.evaluate(() => `${Module.canvas.width} x ${Module.canvas.height}`);
    await enterRace(page);
    const session = await page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate: 6 });
    const late = () => page.evaluate(() => (Module.gameSound && Module.gameSound.late ? Module.gameSound.late() : null));
    const lateBefore = await late();
    for (const end = Date.now() + 60000; Date.now() < end; await sleep(2000 + Math.random() * 2000))
      await page.touchscreen.tap(raceFart.x, raceFart.y);
    const lateAfter = await late();
    figures.lateQuantaRaceMinuteCpu6 = lateBefore === null ? null : lateAfter - lateBefore;
    await context.close();
  }
  // The soundboard with the music off, so each key's sound starts from silence.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  await page.evaluateOnNewDocument(listen);
  await page.evaluateOnNewDocument(() => localStorage.setItem('gasgiants.setting.musicVolume', '0'));
  await page.goto(address);
  await page.waitForFunction(() => pageTimes.firstFrame !== null, { timeout: 60000 });
  await sleep(8000); // the menu's reveal
  await page.touchscreen.tap(fromCentre(0, -166).x, fromCentre(0, -166).y); // Soundboard
  await sleep(3000);
  for (const y of [-50, 220])
    for (const x of [-576, -288, 0, 288, 576]) {
      const key = fromCentre(x, y);
      const before = await page.evaluate(() => window.soundStarts.length);
      await page.touchscreen.touchStart(key.x, key.y);
      await sleep(30);
      await page.touchscreen.touchEnd();
      await sleep(1500);
      const delay = await page.evaluate((from) => window.soundStarts.length > from
        ? window.soundStarts[from] - window.fingerDowns.at(-1) : null, before);
      if (delay !== null) figures.tapToSoundMs.push(Math.round(delay));
      figures.touchHeardMs.push(Math.round(await page.evaluate(() => window.fingersHeard.at(-1) - window.fingerDowns.at(-1))));
      // Each sound ends before the next key.
      await sleep(2500);
    }
  // What the sound output's context says it adds on its way to the speaker.
  figures.output = await page.evaluate(() => {
    const context = Module.gameSound ? Module.gameSound.context : null;
    return context ? `base ${(context.baseLatency * 1000).toFixed(1)} ms, output ${(context.outputLatency * 1000).toFixed(1)} ms`
                   : 'not told';
  });
  await browser.close();
  server.close();
  figures.offlineFirstFrameMs = await offlineVisits(tree, folder);
  return figures;
}

const before = await measure(beforeTree, beforeFolder);
const after = await measure(afterTree, afterFolder);
const line = (name, unit, a, b) =>
  console.log(`${name}: before ${a.join(', ')} ${unit} (median ${median(a)}), after ${b.join(', ')} ${unit} ` +
              `(median ${median(b)}): after / before ${(median(b) / median(a)).toFixed(2)}`);
line('first frame, 1.6 Mbit/s, 150 ms, CPU x4', 'ms', before.slowFirstFrameMs, after.slowFirstFrameMs);
line('finger down to sound out, 30 ms tap', 'ms', before.tapToSoundMs, after.tapToSoundMs);
console.log(`menu frame interval at ratio 3: before ${before.menuFrameMs.toFixed(1)} ms (canvas ${before.canvas}), ` +
            `after ${after.menuFrameMs.toFixed(1)} ms (canvas ${after.canvas})`);
line('of which the touch reaching the page', 'ms', before.touchHeardMs, after.touchHeardMs);
console.log(`the sound context's own latency: before ${before.output}, after ${after.output}`);
console.log(`late sound quanta in a race minute at CPU x6 (FART! tapped, music on): ` +
            `before ${before.lateQuantaRaceMinuteCpu6}, after ${after.lateQuantaRaceMinuteCpu6}`);
const race = (figures) => `${figures.fps.toFixed(1)} fps, frame to frame median ${share(figures.gaps, 0.5).toFixed(1)} ms, ` +
  `95% ${share(figures.gaps, 0.95).toFixed(1)} ms, ${figures.gaps.filter((gap) => gap > 20).length} of ` +
  `${figures.gaps.length} over 20 ms (canvas ${figures.canvas})`;
for (const rate of [1, 4])
  console.log(`race at ratio 3, CPU x${rate}, 20 s: before ${race(before.race[`cpu${rate}`])}; ` +
              `after ${race(after.race[`cpu${rate}`])}; after / before fps ` +
              `${(after.race[`cpu${rate}`].fps / before.race[`cpu${rate}`].fps).toFixed(2)}`);
const offline = (ms) => (ms === null ? 'none (nothing kept for offline play)' : `${ms} ms`);
console.log(`second visit offline, first frame: CPU x1 before ${offline(before.offlineFirstFrameMs.cpu1)}, ` +
            `after ${offline(after.offlineFirstFrameMs.cpu1)}; CPU x4 before ${offline(before.offlineFirstFrameMs.cpu4)}, ` +
            `after ${offline(after.offlineFirstFrameMs.cpu4)}`);
