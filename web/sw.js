// Keeps one build of the game for playing offline. The cache is named after the
// build's hash: a new build's files go into a cache of their own, and the old one is
// dropped only once the new one is whole, so a page never mixes the two.
'use strict';
const BUILD = '@BUILD@';
const CACHE = 'quilbery-' + BUILD;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('quilbery-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// this build's files from its cache (the page's query string is the game's command
// line, not another page); anything else from the network
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(event.request)));
});
