// The page's service worker: keeps this version of the game for play
// without a network, and serves every file cross-origin isolated, so the
// game's threads start on a host that sends no such headers. A new version
// downloads beside the one playing and takes over at the next start, once
// no page of the old one is open.
const version = /*VERSION*/'';
const files = /*FILES*/[];
const kept = `gasgiants-${version}`;

self.addEventListener('install', (event) => {
  // The files just downloaded by the page come from the browser's cache.
  event.waitUntil(caches.open(kept).then((cache) => cache.addAll(['./', ...files])));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name !== kept) await caches.delete(name);
    // A page that came up without isolation is waiting for this.
    await self.clients.claim();
  })());
});

// The same response with the headers that isolate the page and its workers.
function isolated(response) {
  if (response.status === 0) return response; // opaque: nothing to add to
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kept);
    // The page itself is this version's, whatever its address's query.
    const hit = await cache.match(request.mode === 'navigate' ? './' : request, { ignoreSearch: request.mode === 'navigate' });
    return isolated(hit ?? await fetch(request));
  })());
});
