// The offline copy of the page: every file is kept in a cache named after
// this build's contents; requests are answered from it first, so after one
// visit the game starts without a network. A new build brings a new cache
// and drops the old one.
'use strict';
const CACHE = 'blockpuzzle-@BP_CACHE_VERSION@';
const FILES = ['./', 'index.html', 'manifest.webmanifest', 'icon.png', 'blockpuzzle.js', 'blockpuzzle.wasm', 'blockpuzzle.data',
  'blockpuzzle-rest.js', 'blockpuzzle-rest.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('blockpuzzle-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
    return;
  // ?language=ru and the like are the same page.
  // A CJK face is fetched only by a player whose language needs it; once
  // fetched it is kept with the rest, so that it also works offline.
  const face = new URL(request.url).pathname.includes('/fonts/');
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true })
      .then((hit) => hit || fetch(request).then((response) => {
        if (face && response.ok)
          cache.put(request, response.clone());
        return response;
      }))));
});
