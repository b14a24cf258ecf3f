// The browser build played in headless Chromium (WebGL on SwiftShader) at a
// phone's landscape size, by touch: the menu's reveal, the soundboard, the
// prank timer's 10-second prank, a race's score and the save across a
// reload, and a console without errors. Needs build-web/ (./run test-web
// builds it first).
//   GG_WEB_THREADS=off  plays the build without threads (build-web-nothreads/)
//   GG_SHOTS=DIR      also writes the pictures it checks into DIR
//   GG_VIEWPORT=WxH   the page's size (default 844x390, a phone on its side)
//   GG_FIGURES=FILE   writes what it measured (load times, frame times,
//                     memory, download size) into FILE as JSON
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../../tools/web/serve.mjs';
import { decodePng, distinctColours, pixelsNear } from '../../tools/web/picture.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
const threads = process.env.GG_WEB_THREADS !== 'off';
const built = join(root, threads ? 'build-web' : 'build-web-nothreads');
const site = join(built, 'site');
const shots = process.env.GG_SHOTS;
// The game's palette (platform/render/palette.h).
const palette = {
  yellow: [1.0, 0.84, 0.1], orange: [1.0, 0.52, 0.08], red: [0.93, 0.16, 0.2],
  green: [0.3, 0.8, 0.3], night: [0.16, 0.1, 0.32], white: [1, 1, 1], grey: [0.62, 0.62, 0.66], sky: [0.36, 0.78, 0.96],
};
const [width, height] = (process.env.GG_VIEWPORT ?? '844x390').split('x').map(Number);
const phone = { width, height };
const figures = {};

let server, browser, page;
const errors = [];

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A point of the 1920 x 1080 layout, from the screen's centre, in page
// pixels: the page is at least 16:9 wide, so its height is the layout's.
function fromCentre(x, y) {
  const scale = phone.height / 1080;
  return { x: phone.width / 2 + x * scale, y: phone.height / 2 + y * scale };
}
function fromTopLeft(x, y) {
  const scale = phone.height / 1080;
  return { x: x * scale, y: y * scale };
}
// Controls anchored to a corner stay in the page's corner.
function fromBottomRight(x, y) {
  const scale = phone.height / 1080;
  return { x: phone.width - x * scale, y: phone.height - y * scale };
}
// A box of `w` x `h` layout pixels around a page point.
function around(point, w, h) {
  const scale = phone.height / 1080;
  return { x: Math.round(point.x - (w * scale) / 2), y: Math.round(point.y - (h * scale) / 2),
           w: Math.round(w * scale), h: Math.round(h * scale) };
}

async function picture(name) {
  const png = await page.screenshot({ type: 'png' });
  if (shots) writeFileSync(join(shots, `${name}-${phone.width}x${phone.height}.png`), png);
  return decodePng(png);
}

async function tap(point) {
  await page.touchscreen.tap(point.x, point.y);
}

// Polls `check` every half second until it holds or `seconds` have passed;
// a slow machine draws slower frames, so the tests wait on what the game
// shows or saves rather than on a fixed time. Returns whether it held.
async function waitFor(check, seconds) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(500)) {
    if (await check()) return true;
  }
  return false;
}

// Waits for the page's first drawn frame; the game's clock starts with it.
async function load() {
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => pageTimes.firstFrame !== null, { timeout: 30000 });
}

// Load figures from the page's own marks: its first frame, and the moment
// it became interactive (the first of 30 frames in a row under 50 ms, so a
// tap is answered at once), both from the start of the page's load; and
// its memory: the game's (WebAssembly) and the page's scripts'.
function loadFigures() {
  const { ends, frames } = pageTimes;
  let interactive = null;
  for (let i = 0; i + 30 <= frames.length && interactive === null; ++i)
    if (frames.slice(i, i + 30).every((ms) => ms < 50)) interactive = ends[i];
  return {
    firstFrameMs: Math.round(pageTimes.firstFrame),
    interactiveMs: interactive && Math.round(interactive),
    wasmMemoryMB: +(Module.HEAP8.buffer.byteLength / 2 ** 20).toFixed(1),
    scriptHeapMB: performance.memory ? +(performance.memory.usedJSHeapSize / 2 ** 20).toFixed(1) : null,
  };
}

// Frame times (work per frame, and the time from one frame to the next)
// over the next `ms` milliseconds.
async function frameTimes(ms) {
  const first = await page.evaluate(() => pageTimes.frames.length);
  await sleep(ms);
  return page.evaluate((from) => {
    const work = pageTimes.frames.slice(from), ends = pageTimes.ends.slice(from);
    const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
    const gaps = ends.slice(1).map((end, i) => end - ends[i]);
    return { frames: work.length, workMedianMs: +median(work).toFixed(1), workMaxMs: +Math.max(...work).toFixed(1),
             intervalMedianMs: +median(gaps).toFixed(1) };
  }, first);
}

before(async () => {
  server = await serve(site, 0);
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport({ ...phone, hasTouch: true, isMobile: true });
  await load();
});

after(async () => {
  if (process.env.GG_FIGURES) writeFileSync(process.env.GG_FIGURES, JSON.stringify(figures, null, 2) + '\n');
  await browser?.close();
  server?.close();
});

const menu = { soundboard: fromCentre(0, -166), prank: fromCentre(0, 0) };
const raceFart = fromBottomRight(250, 170);

test('the main menu reveals its logo, then its entries', async () => {
  const isolated = await page.evaluate(() => crossOriginIsolated);
  assert.ok(isolated || !threads, 'the page is not cross-origin isolated: its worker threads cannot start');
  await sleep(1500);
  const logo = await picture('menu-logo');
  assert.ok(pixelsNear(logo, palette.yellow) > 2000, 'no yellow logo a second and a half in');
  await sleep(6500);
  const entries = await picture('menu');
  assert.ok(distinctColours(entries) > 20, 'the menu is a blank backdrop');
  assert.ok(pixelsNear(entries, palette.orange, { box: around(menu.soundboard, 560, 60) }) > 200,
    'no orange Soundboard entry');
  Object.assign(figures, await page.evaluate(loadFigures), { menu: await frameTimes(3000) });
});

test('a tap starts the sound the browser holds back', async () => {
  const state = () => page.evaluate(() => soundContext()?.state ?? 'none');
  assert.notEqual(await state(), 'none', 'the game opened no sound output');
  // Headless Chromium lets a page play without a gesture, so the sound is
  // held back here as a phone's browser holds it back before the first tap.
  await page.evaluate(() => soundContext().suspend());
  assert.equal(await state(), 'suspended');
  await tap(fromTopLeft(40, 1040)); // a tap on nothing in particular
  await page.waitForFunction(() => soundContext().state === 'running', { timeout: 5000 });
});

test('a touch on the Soundboard entry opens it, a touch on a sound key greys it', async () => {
  await tap(menu.soundboard);
  await sleep(2000);
  const key = fromCentre(0, -50); // page 1's third sound
  const board = await picture('soundboard');
  assert.ok(pixelsNear(board, palette.white) > 30000, 'no white page of sound keys');
  const greyBefore = pixelsNear(board, palette.grey, { box: around(key, 200, 180) });
  await tap(key);
  await sleep(500);
  const spent = await picture('soundboard-spent');
  const greyAfter = pixelsNear(spent, palette.grey, { box: around(key, 200, 180) });
  assert.ok(greyAfter > greyBefore + 500, `the key did not grey (${greyBefore} -> ${greyAfter} grey pixels)`);
});

test('a long press stars a sound, and the star is in the browser storage at once', async () => {
  const key = fromCentre(288, -50); // page 1's fourth sound
  await page.touchscreen.touchStart(key.x, key.y);
  await sleep(800);
  await page.touchscreen.touchEnd();
  await sleep(100);
  const stars = await page.evaluate(() =>
    Object.keys(localStorage).filter((item) => item.startsWith('gasgiants.setting.')).map((item) => [item, localStorage[item]]));
  assert.ok(stars.some(([, value]) => Number(value) > 0), `no starred sound saved: ${JSON.stringify(stars)}`);
});

test('the star survives a reload', async () => {
  const saved = await page.evaluate(() => JSON.stringify(Object.entries(localStorage).sort()));
  await load();
  await sleep(500);
  assert.equal(await page.evaluate(() => JSON.stringify(Object.entries(localStorage).sort())), saved);
  await sleep(8000); // the menu's reveal again
});

test("the prank timer's 10-second prank fires on time", async () => {
  await tap(menu.prank);
  await sleep(13500); // the opening shows all six delays, then they take taps
  await picture('prank-choice');
  await tap(fromCentre(-480, -90));
  await sleep(9500);
  const waiting = await picture('prank-waiting');
  await sleep(1000);
  const kapow = await picture('prank-kapow');
  const redBefore = pixelsNear(waiting, palette.red), redAt = pixelsNear(kapow, palette.red);
  assert.ok(redAt > redBefore + 5000, `no red KAPOW ten seconds after the tap (${redBefore} -> ${redAt} red pixels)`);
});

test('a rewarded advert saves points, and the race starts for the pick', async () => {
  await load(); // the prank ends on an advert; a fresh page is quicker
  await sleep(8500);
  await tap(fromCentre(0, -330)); // Race!
  const bobsVideo = fromCentre(-388, 300);
  const selectShows = async () => pixelsNear(await picture('select'), palette.orange, { box: around(bobsVideo, 200, 60) }) > 300;
  assert.ok(await waitFor(selectShows, 30), 'no orange "Watch video" under Bob');
  await sleep(3000); // the select screen's advert loads
  await tap(bobsVideo);
  const points = () => page.evaluate(() =>
    Object.entries(localStorage).some(([item, value]) => item.startsWith('gasgiants.value.') && Number(value) > 0));
  assert.ok(await waitFor(points, 60), 'no points saved after the rewarded advert'); // it runs 15 seconds
  // The race is up once its green FART! button shows; a tap on "Pick me!"
  // while the advert still closes is lost, so it is tapped again.
  const fartButton = around(raceFart, 400, 200);
  const pickJim = async () => {
    if (pixelsNear(await picture('race-start'), palette.green, { box: fartButton }) > 2000) return true;
    await tap(fromCentre(-780, 300)); // Jim's "Pick me!"
    return false;
  };
  assert.ok(await waitFor(pickJim, 60), "no race's FART! button after a minute of taps on Jim's \"Pick me!\"");
  figures.race = await frameTimes(4000);
  await sleep(7500); // GO
  const go = await picture('race');
  assert.ok(distinctColours(go) > 20, 'the race is a blank backdrop');
});

test('a fart in a scoring zone saves the race score', async () => {
  // The planet brings a cluster of zones under Jim every second or two; a
  // fart while he stands in one scores 10 and saves the score at once.
  const saved = () => page.evaluate(() => Number(localStorage.getItem('gasgiants.value.SavedScore')));
  const fartUntilSaved = async () => {
    if ((await saved()) > 0) return true;
    await tap(raceFart);
    return false;
  };
  await waitFor(fartUntilSaved, 90);
  const score = await saved();
  assert.ok(score > 0 && score % 10 === 0, `no race score saved after a minute and a half of farts (${score})`);
});

test('the points and the race score survive a reload', async () => {
  const saved = await page.evaluate(() => JSON.stringify(Object.entries(localStorage).sort()));
  assert.match(saved, /gasgiants\.value\.SavedScore/);
  await load();
  await sleep(500);
  assert.equal(await page.evaluate(() => JSON.stringify(Object.entries(localStorage).sort())), saved);
});

test('held upright the page asks to be turned, and turned it plays', async () => {
  await page.setViewport({ width: phone.height, height: phone.width, hasTouch: true, isMobile: true });
  await load();
  await sleep(1500);
  const upright = await picture('upright');
  assert.ok(pixelsNear(upright, palette.night) > upright.width * upright.height / 2, 'no dark turn-your-phone screen');
  assert.ok(pixelsNear(upright, palette.yellow) > 500, 'no "Turn your phone" in yellow');
  await page.setViewport({ ...phone, hasTouch: true, isMobile: true });
  await sleep(1500);
  const turned = await picture('turned');
  assert.ok(pixelsNear(turned, palette.sky) > turned.width * turned.height / 3, "no menu's sky once turned");
});

test('the page downloads small', () => {
  // The page and the game's files, as the site's host sends them to a
  // browser that takes brotli.
  const page = readFileSync(join(site, 'index.html'), 'utf8');
  const names = ['index.html', ...Object.values(JSON.parse(page.match(/var site = (\{.*\});/)[1]).files).map((file) => file.name)];
  const sizes = Object.fromEntries(names.map((name) => [name, {
    bytes: statSync(join(site, name)).size, brotli: statSync(join(site, `${name}.br`)).size,
    gzipped: statSync(join(site, `${name}.gz`)).size,
  }]));
  const total = (kind) => Object.values(sizes).reduce((sum, size) => sum + size[kind], 0);
  figures.download = { ...sizes, totalBrotli: total('brotli'), totalGzipped: total('gzipped') };
  // A debug build, or a library linked whole, would be several times this.
  assert.ok(total('gzipped') < 2 * 2 ** 20, `the page is ${total('gzipped')} bytes gzipped`);
});

test('the console shows no error', () => {
  assert.deepEqual(errors, []);
});
