// Makes the folder any static host can serve from a browser build: each of
// the game's files under a name that holds its content's hash (so a host
// may let browsers keep it for good), its script minified, a brotli and a
// gzip copy beside every file, the page with those names written in, the
// service worker that keeps this version for offline play, and the web
// app's manifest and icons, cut from a picture the game drew of itself.
//   node tools/web/site.mjs BUILD PICTURE   (writes BUILD/site/)
// PICTURE: a 1920 x 1080 screenshot of the menu with its logo up.
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { decodePng, encodePng, square } from './picture.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [build, screenshot] = process.argv.slice(2);
if (!build || !screenshot) {
  console.error('usage: node tools/web/site.mjs BUILD PICTURE');
  process.exit(2);
}
const out = join(build, 'site');
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

// The game's night (platform/render/palette.h): the page's ground as it loads.
const night = '#291a52';

// Writes `body` as `name`, with its compressed copies beside it where
// they are smaller (a picture is compressed already).
function write(name, body) {
  writeFileSync(join(out, name), body);
  const copies = {
    br: brotliCompressSync(body, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
    }),
    gz: gzipSync(body, { level: 9 }),
  };
  for (const [suffix, copy] of Object.entries(copies))
    if (copy.length < body.length * 0.95) writeFileSync(join(out, `${name}.${suffix}`), copy);
}
const hashOf = (body) => createHash('sha256').update(body).digest('hex').slice(0, 10);

// Debian's terser (found through NODE_PATH, as emscripten's own tools
// are): the top level's names stay, as the page and the worker threads
// call the script by them.
async function minified(script) {
  const { minify } = createRequire(import.meta.url)('terser');
  return Buffer.from((await minify(script, { ecma: 2020, compress: true, mangle: true })).code);
}

// The game's files, each once under its hashed name.
const program = [
  { key: 'js', file: 'gasgiants.js', script: true },
  { key: 'worker', file: 'gasgiants.worker.js', script: true },
  { key: 'wasm', file: 'gasgiants.wasm' },
  { key: 'data', file: 'gasgiants.data' },
];
const files = {};
for (const { key, file, script } of program) {
  if (!existsSync(join(build, file))) continue; // a build without threads has no worker script
  let body = readFileSync(join(build, file));
  if (script) body = await minified(body.toString());
  const name = file.replace(/\.(js|wasm|data)$/, `.${hashOf(body)}.$1`);
  write(name, body);
  files[key] = { name, bytes: body.length };
}

// The icons: the menu's logo on its sky, cut square from the game's own
// picture (beyond the picture's edge, its edge's sky goes on). The logo is
// some 1190 x 410 of the 1920 x 1080 layout, about the middle; a maskable
// icon keeps it inside the middle circle of four fifths that every mask
// leaves, and an apple-touch one clear of its rounded corners.
const picture = decodePng(readFileSync(screenshot));
const logo = { x: picture.width / 2, y: picture.height * 0.46, size: picture.height * 1.16 };
const icons = [
  { name: 'icon-192.png', size: 192, margin: 1 },
  { name: 'icon-512.png', size: 512, margin: 1 },
  { name: 'icon-maskable-512.png', size: 512, margin: 1.2, purpose: 'maskable' },
  { name: 'apple-touch-icon.png', size: 180, margin: 1.1 },
  { name: 'favicon.png', size: 32, margin: 1 },
];
for (const icon of icons) write(icon.name, encodePng(square(picture, { ...logo, size: logo.size * icon.margin }, icon.size)));

const manifest = {
  name: 'Gas Giants',
  short_name: 'Gas Giants',
  description: 'A comic race of farting planets, a soundboard and a prank timer.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'landscape',
  theme_color: night,
  background_color: night,
  icons: icons.filter((icon) => icon.size >= 192).map((icon) => ({
    src: icon.name, sizes: `${icon.size}x${icon.size}`, type: 'image/png', purpose: icon.purpose ?? 'any',
  })),
};
write('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));

const site = { threads: Boolean(files.worker), files };
const page = readFileSync(join(here, 'index.html'), 'utf8').replace('/*SITE*/{ threads: true, files: {} }', JSON.stringify(site))
  .replace('/*PIXEL_RATIO*/', () => readFileSync(join(here, 'pixel_ratio.js'), 'utf8'));
write('index.html', Buffer.from(page));

// The worker's version is the hash of every file it keeps, so any change
// makes it a new one.
const kept = [...Object.values(files).map((file) => file.name), 'manifest.webmanifest', ...icons.map((icon) => icon.name)];
const version = hashOf(Buffer.concat(kept.map((name) => readFileSync(join(out, name))).concat(Buffer.from(page))));
const worker = readFileSync(join(here, 'service_worker.js'), 'utf8')
  .replace("/*VERSION*/''", JSON.stringify(version)).replace('/*FILES*/[]', JSON.stringify(kept));
write('sw.js', Buffer.from(worker));
console.log(`site: ${out} (version ${version})`);
