// The browser build played in headless Chromium (WebGL on SwiftShader) at a
// phone's landscape size, by touch: the menu's reveal, the soundboard, the
// prank timer's 10-second prank, the save across a reload, and a console
// without errors. Needs build-web/ (./run test-web builds it first).
//   GG_SHOTS=DIR  also writes the pictures it checks into DIR.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../../tools/web/serve.mjs';
import { decodePng, distinctColours, pixelsNear } from './picture.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
const shots = process.env.GG_SHOTS;
// The game's palette (platform/render/palette.h).
const palette = {
  yellow: [1.0, 0.84, 0.1], orange: [1.0, 0.52, 0.08], red: [0.93, 0.16, 0.2],
  green: [0.3, 0.8, 0.3], white: [1, 1, 1], grey: [0.62, 0.62, 0.66], sky: [0.36, 0.78, 0.96],
};
const phone = { width: 844, height: 390 };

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

// Waits for the page's first drawn frame; the game's clock starts with it.
async function load() {
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => pageTimes.firstFrame !== null, { timeout: 30000 });
}

before(async () => {
  server = await serve(join(root, 'build-web'), 0);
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
  await browser?.close();
  server?.close();
});

const menu = { soundboard: fromCentre(0, -166), prank: fromCentre(0, 0) };

test('the main menu reveals its logo, then its entries', async () => {
  const isolated = await page.evaluate(() => crossOriginIsolated);
  assert.ok(isolated, 'the page is not cross-origin isolated: its worker threads cannot start');
  await sleep(1500);
  const logo = await picture('menu-logo');
  assert.ok(pixelsNear(logo, palette.yellow) > 2000, 'no yellow logo a second and a half in');
  await sleep(6500);
  const entries = await picture('menu');
  assert.ok(distinctColours(entries) > 20, 'the menu is a blank backdrop');
  assert.ok(pixelsNear(entries, palette.orange, { box: around(menu.soundboard, 560, 60) }) > 200,
    'no orange Soundboard entry');
});

test('a tap starts the sound the browser holds back', async () => {
  const state = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  assert.notEqual(await state(), 'none', 'the game opened no sound output');
  // Headless Chromium lets a page play without a gesture, so the sound is
  // held back here as a phone's browser holds it back before the first tap.
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await state(), 'suspended');
  await tap(fromTopLeft(40, 1040)); // a tap on nothing in particular
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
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

test('the save survives a reload', async () => {
  const before = await page.evaluate(() => JSON.stringify(Object.entries(localStorage).sort()));
  await load();
  await sleep(500);
  const after = await page.evaluate(() => JSON.stringify(Object.entries(localStorage).sort()));
  assert.equal(after, before);
  await sleep(7500); // the menu's reveal again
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

test('the console shows no error', () => {
  assert.deepEqual(errors, []);
});
