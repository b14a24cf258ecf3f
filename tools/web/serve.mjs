// Serves the browser build's site (tools/web/site.mjs) on 127.0.0.1 as a
// good static host would, and prints the address: cross-origin isolated
// (a page that shares memory with its worker threads must be), each file's
// brotli or gzip copy to a browser that takes it, hashed names kept by the
// browser for a year, and the rest checked against their ETag each load.
//   node tools/web/serve.mjs FOLDER [PORT]    (PORT 0: any free one)
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
// A name with its content's hash in it (gasgiants.0123abcdef.wasm) never
// changes content.
const hashed = /\.[0-9a-f]{10}\.[a-z]+$/;

async function readOrNull(file) {
  try {
    return await readFile(file);
  } catch {
    return null;
  }
}

// Starts serving `folder`; resolves to the server once it listens. With
// `plain`, it serves as the plainest static host does: each file as it
// is, with its type and nothing else (no isolation, no compression, no
// caching advice).
export function serve(folder, port = 0, { plain = false } = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    // Nothing outside the folder is served, nor a type the game has none of.
    const type = types[extname(file)];
    const body = file.startsWith(root + '/') && type ? await readOrNull(file) : null;
    if (!body) {
      response.writeHead(404).end();
      return;
    }
    if (plain) {
      response.writeHead(200, { 'Content-Type': type }).end(body);
      return;
    }
    const headers = {
      'Content-Type': type,
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'Cache-Control': hashed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      ETag: `"${createHash('sha1').update(body).digest('base64url')}"`,
      Vary: 'Accept-Encoding',
    };
    if (request.headers['if-none-match'] === headers.ETag) {
      response.writeHead(304, headers).end();
      return;
    }
    const accepted = String(request.headers['accept-encoding'] ?? '');
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (!accepted.includes(encoding)) continue;
      const packed = await readOrNull(file + suffix);
      if (!packed) continue;
      response.writeHead(200, { ...headers, 'Content-Encoding': encoding, 'Content-Length': packed.length });
      response.end(packed);
      return;
    }
    response.writeHead(200, { ...headers, 'Content-Length': body.length }).end(body);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node tools/web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port ?? 8080));
  console.log(`Gas Giants in the browser: http://127.0.0.1:${server.address().port}/  (Ctrl-C stops it)`);
}
