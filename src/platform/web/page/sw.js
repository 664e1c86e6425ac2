// The offline copy of the page: every file is kept in a cache named after
// this build's contents; requests are answered from it first, so after one
// visit the game starts without a network.
//
// A new build installs in the background while the old one plays on, and
// waits: it takes over only when the page, at its next launch and before
// the game starts, asks it to (or once every tab of the old one is
// closed), so a game never runs on files of two versions. Then it drops
// the old cache. The data folder lives in IndexedDB, not here, and is read
// by the new build as it was written by the old one.
'use strict';
const CACHE = 'blockpuzzle-@BP_CACHE_VERSION@';
const FILES = ['./', 'index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png',
  'apple-touch-icon.png', 'favicon.png', 'blockpuzzle.js', 'blockpuzzle.wasm', 'blockpuzzle.data',
  'blockpuzzle-rest.js', 'blockpuzzle-rest.data'];

self.addEventListener('install', (event) => {
  // Checked with the server rather than taken from the browser's HTTP
  // cache as it stands, which may still hold the old build's files (a file
  // the first visit has just fetched is not sent again).
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over')
    self.skipWaiting();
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
