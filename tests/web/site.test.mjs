// The browser build's site as a phone's browser meets it, in headless
// Chromium: each file downloaded once, the canvas's pixels capped, the
// web app installable and playing a second time with no network, a plain
// static host, a hidden page's silence, the system's wish for less motion
// as the game's setting, the first tap's ask for the whole screen on its
// side, and the one message a page shows for what it lacks. Each case in a fresh browser profile (its own service
// worker and storage). Needs build-web/site/ (./run test-web makes it).
//   GG_WEB_THREADS=off  the build without threads (build-web-nothreads/site/)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { listen } from '../../tools/web/listener.mjs';
import { serve } from '../../tools/web/serve.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
const threads = process.env.GG_WEB_THREADS !== 'off';
const site = join(root, threads ? 'build-web' : 'build-web-nothreads', 'site');
const phone = { width: 844, height: 390, hasTouch: true, isMobile: true };
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

let browser;
before(async () => {
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
});
after(() => browser?.close());

// A page in a profile of its own (or, with `profile: 'default'`, the one
// profile Chromium will install from) on a server of its own, which counts
// the requests for each path; `errors` gathers the console's errors. Both
// go when test `t` ends.
async function fresh(t, { plain = false, ratio = 1, profile = 'own' } = {}) {
  const server = await serve(site, 0, { plain });
  const requests = {};
  server.on('request', (request) => { requests[request.url] = (requests[request.url] ?? 0) + 1; });
  const context = profile === 'default' ? browser.defaultBrowserContext() : await browser.createBrowserContext();
  const page = await context.newPage();
  t.after(async () => {
    await (profile === 'default' ? page.close() : context.close());
    server.closeAllConnections();
    server.close();
  });
  const errors = [];
  page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport({ ...phone, deviceScaleFactor: ratio });
  const address = `http://127.0.0.1:${server.address().port}/`;
  return { server, page, errors, address, requests };
}

// A point of the game's 1920 x 1080 layout, from the screen's centre or its
// top right corner, in page pixels (the page is wider than 16:9).
const layout = phone.height / 1080;
const fromCentre = (x, y) => ({ x: phone.width / 2 + x * layout, y: phone.height / 2 + y * layout });
const fromTopRight = (x, y) => ({ x: phone.width - x * layout, y: y * layout });
const tap = (page, point) => page.touchscreen.tap(point.x, point.y);

const firstFrame = (page, seconds = 60) =>
  page.waitForFunction(() => pageTimes.firstFrame !== null, { timeout: seconds * 1000 });
const message = (page) => page.$eval('#message', (element) => element.textContent).catch(() => null);

describe('the download', () => {
  test('fetches each file once, the script too, compressed and kept for good', async (t) => {
    const { page, address, requests, errors } = await fresh(t);
    const encodings = {};
    page.on('response', (response) => { encodings[new URL(response.url()).pathname] = response.headers(); });
    await page.goto(address);
    await firstFrame(page);
    await new Promise((done) => setTimeout(done, 2000)); // the worker threads start
    const files = await page.evaluate(() => Object.values(site.files).map((file) => file.name));
    for (const name of files) {
      assert.equal(requests[`/${name}`], 1, `${name} was fetched ${requests[`/${name}`] ?? 0} times by the page`);
      assert.equal(encodings[`/${name}`]['content-encoding'], 'br', `${name} came uncompressed`);
      assert.match(encodings[`/${name}`]['cache-control'], /immutable/);
    }
    assert.deepEqual(errors, []);
  });
});

describe('the canvas', () => {
  // A phone's third pixel per CSS pixel is not drawn, and from two up the
  // edges are not multisampled.
  const cases = [
    { ratio: 1, pixels: 1, multisampled: true },
    { ratio: 2, pixels: 2, multisampled: false },
    { ratio: 3, pixels: 2, multisampled: false },
  ];
  for (const { ratio, pixels, multisampled } of cases)
    test(`at device pixel ratio ${ratio} draws ${pixels} pixels a CSS pixel, ${multisampled ? '' : 'not '}multisampled`, async (t) => {
      const { page, address } = await fresh(t, { ratio });
      await page.goto(address);
      await firstFrame(page);
      const canvas = await page.evaluate(() => {
        const element = document.getElementById('canvas');
        return { width: element.width, height: element.height,
                 antialias: Module.ctx.getContextAttributes().antialias };
      });
      assert.deepEqual(canvas, { width: phone.width * pixels, height: phone.height * pixels, antialias: multisampled });
      });
});

describe('the web app', () => {
  test('is installable by Chromium\'s own check, and a second visit plays with no network', async (t) => {
    const { server, page, address, errors } = await fresh(t, { profile: 'default' });
    await page.goto(address);
    await firstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    // Kept once the worker is active; then the host goes away.
    await page.waitForFunction(async () => (await caches.keys()).length === 1 &&
      (await (await caches.open((await caches.keys())[0])).keys()).length >= Object.keys(site.files).length,
    { timeout: 30000, polling: 500 });
    server.close();
    server.closeAllConnections();
    await page.reload();
    await firstFrame(page, 20);
    const offline = await page.evaluate(() => ({ isolated: crossOriginIsolated, firstFrameMs: pageTimes.firstFrame }));
    assert.ok(offline.isolated, 'offline, the page is not cross-origin isolated');
    assert.deepEqual(errors, []);
  });

  test('plays from a plain static host, its service worker isolating it', async (t) => {
    const { page, address, errors } = await fresh(t, { plain: true });
    await page.goto(address);
    await page.waitForFunction(() => pageTimes.firstFrame !== null || document.querySelector('.failed'), { timeout: 60000 });
    assert.equal(await page.evaluate(() => document.querySelector('.failed') && document.querySelector('#message').textContent), null);
    assert.ok(await page.evaluate(() => crossOriginIsolated));
    assert.deepEqual(errors, []);
  });

  test('its sound comes through an audio worklet at 48 kHz', { skip: !threads && 'no worklet without threads' }, async (t) => {
    const { page, address, errors } = await fresh(t);
    await page.goto(address);
    await firstFrame(page);
    await page.waitForFunction(() => Module.gameSound && Module.gameSound.node, { timeout: 10000 });
    const sound = await page.evaluate(() => ({
      rate: soundContext().sampleRate, worklet: Module.gameSound.node instanceof AudioWorkletNode,
    }));
    assert.deepEqual(sound, { rate: 48000, worklet: true });
    assert.deepEqual(errors, []);
  });

  test("the prank's fart comes on time while the page is hidden", { skip: !threads && 'no audio clock without threads' }, async (t) => {
    const { page, address, errors } = await fresh(t);
    await page.evaluateOnNewDocument(listen);
    // No music, so the fart starts from silence.
    await page.evaluateOnNewDocument(() => localStorage.setItem('gasgiants.setting.musicVolume', '0'));
    await page.goto(address);
    await firstFrame(page);
    const scale = phone.height / 1080;
    const tap = (x, y) => page.touchscreen.tap(phone.width / 2 + x * scale, phone.height / 2 + y * scale);
    await sleep(8500); // the menu's reveal
    await tap(0, 0); // the prank timer
    await sleep(13500); // its opening shows the six delays
    await tap(-480, -90); // 10 seconds
    const chosen = await page.evaluate(() => window.fingerDowns.at(-1));
    await sleep(1500);
    const other = await page.browserContext().newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden, { timeout: 5000 });
    await sleep(10000);
    const heard = await page.evaluate((from) => ({
      state: soundContext().state, hidden: document.hidden,
      starts: window.soundStarts.filter((at) => at > from).map((at) => Math.round(at - from)),
    }), chosen);
    assert.equal(heard.state, 'running', 'the sound was suspended while the fart waited');
    assert.ok(heard.hidden);
    assert.ok(heard.starts.some((ms) => ms >= 9900 && ms <= 10400),
      `no fart 10 s after the choice while hidden (sounds started at ${heard.starts.join(', ')} ms)`);
    await page.bringToFront();
    assert.deepEqual(errors, []);
  });

  // On a save that never set it, the game's Reduced motion reads as the
  // system's preference: one tap on its switch in Settings then stores the
  // other value.
  const motions = [
    { preference: 'reduce', flippedTo: '0' },
    { preference: 'no-preference', flippedTo: '1' },
  ];
  for (const { preference, flippedTo } of motions)
    test(`with the system's reduced motion at "${preference}", the game's setting starts ${flippedTo === '0' ? 'on' : 'off'}`, async (t) => {
      const { page, address, errors } = await fresh(t);
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: preference }]);
      await page.goto(address);
      await firstFrame(page);
      const stored = () => page.evaluate(() => localStorage.getItem('gasgiants.setting.reducedMotion'));
      assert.equal(await stored(), null, 'a fresh save has the setting stored already');
      await sleep(8500); // the menu's reveal
      await tap(page, fromTopRight(110, 100)); // the settings gear
      await sleep(1500);
      await tap(page, fromCentre(290, 40)); // the Reduced motion switch
      await page.waitForFunction(() => localStorage.getItem('gasgiants.setting.reducedMotion') !== null, { timeout: 5000 });
      assert.equal(await stored(), flippedTo);
      assert.deepEqual(errors, []);
    });

  // Headless Chromium gives the whole screen but will not turn it: the
  // page plays on as it is.
  test('the first tap asks for the whole screen, then for it on its side; later taps ask nothing', async (t) => {
    const { page, address, errors } = await fresh(t);
    await page.evaluateOnNewDocument(() => {
      window.asked = [];
      const whole = Element.prototype.requestFullscreen, turn = ScreenOrientation.prototype.lock;
      Element.prototype.requestFullscreen = function (options) {
        window.asked.push(`whole screen ${JSON.stringify(options)}`);
        return whole.call(this, options);
      };
      ScreenOrientation.prototype.lock = function (orientation) {
        window.asked.push(`turned ${orientation}`);
        return turn.call(this, orientation);
      };
    });
    await page.goto(address);
    await firstFrame(page);
    const asked = () => page.evaluate(() => window.asked);
    assert.deepEqual(await asked(), [], 'asked before any tap');
    await tap(page, { x: 20, y: phone.height - 10 });
    await page.waitForFunction(() => window.asked.length === 2, { timeout: 5000 });
    assert.deepEqual(await asked(), ['whole screen {"navigationUI":"hide"}', 'turned landscape']);
    assert.equal(await page.evaluate(() => document.fullscreenElement === document.documentElement), true);
    await tap(page, { x: 20, y: phone.height - 10 });
    await sleep(500);
    assert.equal((await asked()).length, 2, 'a second tap asked again');
    assert.deepEqual(errors, []);
  });

  test('a hidden page is silent, and sounds again when it comes back', async (t) => {
    const { page, address } = await fresh(t);
    await page.goto(address);
    await firstFrame(page);
    const state = () => page.evaluate(() => soundContext().state);
    await page.waitForFunction(() => soundContext() && soundContext().state === 'running', { timeout: 10000 });
    const other = await page.browserContext().newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden, { timeout: 5000 });
    assert.equal(await page.evaluate(() => new Promise((done) => setTimeout(() => done(soundContext().state), 500))), 'suspended');
    await page.bringToFront();
    await page.waitForFunction(() => !document.hidden && soundContext().state === 'running', { timeout: 5000 });
    assert.equal(await state(), 'running');
  });
});

describe('a page that cannot play says why', () => {
  const cases = [
    {
      what: 'no WebGL 2',
      prepare: (page) => page.evaluateOnNewDocument(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
        };
      }),
      says: /needs WebGL 2/,
    },
    {
      what: 'a failed download',
      prepare: async (page) => {
        await page.setRequestInterception(true);
        page.on('request', (request) => (request.url().endsWith('.wasm') ? request.abort() : request.continue()));
      },
      says: /could not be downloaded/,
    },
    {
      what: 'no shared memory',
      prepare: (page) => page.evaluateOnNewDocument(() => {
        delete self.SharedArrayBuffer;
        delete navigator.__proto__.serviceWorker;
      }),
      plain: true,
      says: /needs shared memory/,
      threads: true,
    },
  ].filter((row) => threads || !row.threads);
  for (const { what, prepare, plain, says } of cases)
    test(what, async (t) => {
      const { page, address } = await fresh(t, { plain });
      await prepare(page);
      await page.goto(address);
      await page.waitForSelector('#loading.failed', { timeout: 30000 });
      assert.match(await message(page), says);
      });
});
