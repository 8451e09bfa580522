// The site's service worker: it keeps every file of the site in a cache,
// so that the game loads and plays with the network gone. Online, each file
// comes from the network and the cache keeps that copy, so that a new build
// runs at the first load after it is deployed; offline, the cache answers.
// A new build is a new worker too (its cache's name is a digest of the
// files), which drops the caches of the builds before it.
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

// The page's address may carry a query (?time=, ?scale=): it is the same
// page, kept once.
function kept(request) {
  const url = new URL(request.url);
  return url.origin + url.pathname;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method != 'GET' || new URL(request.url).origin != self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(kept(request), copy)));
    }
    return response;
  }, () => caches.open(CACHE)
               .then((cache) => cache.match(kept(request)))
               .then((hit) => hit || Response.error())));
});
