// The browser build on a page whose local storage throws when the game reads
// it (a blocked or broken storage): the game plays on, tells the player on
// screen that progress can't be saved, and never writes over a saved value it
// could not read. Needs build-web/site/ (./run test-web builds it first).
//   GG_WEB_THREADS=off  plays the build without threads (build-web-nothreads/)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../../tools/web/serve.mjs';
import { decodePng, pixelsNear } from '../../tools/web/picture.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
const built = join(root, process.env.GG_WEB_THREADS === 'off' ? 'build-web-nothreads' : 'build-web');
const phone = { width: 844, height: 390 };
// The save notice's box (platform/ui/overlay_layout.cpp) and colour
// (platform/render/palette.h).
const night = [0.16, 0.1, 0.32];
const scale = phone.height / 1080;
const noticeBox = { x: Math.round(phone.width / 2 - 550 * scale), y: Math.round(30 * scale),
                    w: Math.round(1100 * scale), h: Math.round(110 * scale) };
const fromCentre = (x, y) => ({ x: phone.width / 2 + x * scale, y: phone.height / 2 + y * scale });
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// What the player saved in an earlier visit.
const saved = { 'gasgiants.setting.star3': '5', 'gasgiants.value.SavedHighScore': '900' };

let server, browser, page;

before(async () => {
  server = await serve(join(built, 'site'), 0);
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  page = await browser.newPage();
  await page.setViewport({ ...phone, hasTouch: true, isMobile: true });
  await page.evaluateOnNewDocument((items) => {
    for (const [item, value] of Object.entries(items)) localStorage.setItem(item, value);
    const getItem = Storage.prototype.getItem;
    Storage.prototype.getItem = function (item) {
      if (String(item).startsWith('gasgiants.')) throw new DOMException('storage is blocked', 'SecurityError');
      return getItem.call(this, item);
    };
  }, saved);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => pageTimes.firstFrame !== null, { timeout: 30000 });
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('a storage that cannot be read shows the save notice on screen', async () => {
  await sleep(500);
  const shown = decodePng(await page.screenshot({ type: 'png' }));
  assert.ok(pixelsNear(shown, night, { box: noticeBox }) > 2000, 'no save notice across the top of the screen');
});

test('a star set where the saved one could not be read does not write over it', async () => {
  await sleep(8000); // the menu's reveal
  await page.touchscreen.tap(fromCentre(0, -166).x, fromCentre(0, -166).y); // Soundboard
  await sleep(2000);
  const key = fromCentre(288, -50); // page 1's fourth sound
  await page.touchscreen.touchStart(key.x, key.y);
  await sleep(800);
  await page.touchscreen.touchEnd();
  await sleep(500);
  // The game's items as the storage holds them (past the throwing getItem):
  // every star was read, and failed, when the board opened, so none is
  // written; nor is anything else the game could not read.
  const now = await page.evaluate(() =>
    Object.fromEntries(Object.entries(localStorage).filter(([item]) => item.startsWith('gasgiants.'))));
  assert.deepEqual(now, saved);
});
