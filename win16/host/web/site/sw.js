// The site's service worker: it keeps every file of this build in a cache
// of its own, so that the game loads and plays with the network gone. A new
// build has a new worker (its cache's name is a digest of the files), which
// the browser installs at the next visit; it takes over at once and drops
// the older caches, so that the following load at the latest runs it.
const CACHE = 'zandorix-@VERSION@';
const FILES = ['./', @FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name != CACHE)
                                                       .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

// The page's address may carry a query (?time=, ?scale=): it is the same page.
self.addEventListener('fetch', (event) => {
  if (event.request.method != 'GET') return;
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
                        .then((hit) => hit || fetch(event.request)));
});
