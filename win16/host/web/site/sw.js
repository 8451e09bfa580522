// The site's service worker: it keeps what the page fetches of one build
// of the site (the page, the glue, the module and the help file) in a cache
// named after that build, so that a repeat visit starts from the cache
// without waiting for the network and the game plays with the network gone.
// The cache holds only files marked with this worker's build (all but the
// help file, which has no mark), so that a load it answers never mixes two
// builds.
//
// The first visit's page puts what it fetched into the cache itself, before
// it registers the worker; installing fetches only what is still missing,
// so that each file crosses the network once even from a host that lets
// nothing be cached.
//
// At every load it answers, the worker asks in the background whether the
// site has moved on: a new build has a new worker (the browser installs it
// and it takes over), and a page of another build under this worker (its
// program files deployed without it) makes this worker answer from the
// network from then on. Either way the next load runs the new build, once
// the network has answered the check.
const BUILD = '@BUILD@';
const CACHE = 'zandorix-' + BUILD;
const FILES = [@FILES@];
// Kept in the cache once the site is seen to have another build.
const SUPERSEDED = './superseded';

@MARKS@

// The file of the site that `url` names ('./' for the page, whatever its
// query), or null for an address outside the site.
function fileOf(url) {
  const scope = new URL('./', self.location).href;
  const address = new URL(url);
  const path = address.origin + address.pathname;
  if (!path.startsWith(scope)) return null;
  const name = path.slice(scope.length);
  return name == '' || name == 'index.html' ? './' : './' + name;
}

// The response, if it is a good copy of `file` of this build.
async function checked(file, response) {
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  const name = file == './' ? 'index.html' : file.slice(2);
  if (['index.html', 'zandorix.js', 'zandorix.wasm'].includes(name)) {
    const mark = zandorixMarkOf(name, new Uint8Array(await response.clone().arrayBuffer()));
    if (mark != BUILD) throw new Error(`${file} is of build ${mark}, not ${BUILD}`);
  }
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(async (file) => {
      if (await cache.match(file)) return;
      await cache.put(file, await checked(file, await fetch(file, { cache: 'no-cache' })));
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith('zandorix-') && name != CACHE)
                           .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

// The background check of the last load, which the next load waits for,
// for a moment at most: a network that does not answer never holds a load.
let checking = Promise.resolve();
const CHECK_WAIT_MS = 1000;

async function check() {
  try {
    const page = await fetch('./', { cache: 'no-cache' });
    const mark = zandorixMarkOf('index.html', new Uint8Array(await page.arrayBuffer()));
    if (page.ok && mark && mark != BUILD)
      await (await caches.open(CACHE)).put(SUPERSEDED, new Response(mark));
  } catch (error) {
    // Offline: the cache goes on answering.
  }
}

// Where each page's files come from, as its own load came: from the cache
// or from the network (by the page's client id), so that a check that ends
// during a load does not change where the rest of that load comes from.
// (A few bytes a load, for as long as the browser keeps the worker running:
// it ends an idle worker within a minute.)
const sources = new Map();

async function fromNetwork(request, file) {
  try {
    return await fetch(request);
  } catch (error) {
    return (await caches.match(file, { cacheName: CACHE })) || Response.error();
  }
}

async function answerLoad(event) {
  await Promise.race([checking, new Promise((resolve) => setTimeout(resolve, CHECK_WAIT_MS))]);
  const network = !!(await caches.match(SUPERSEDED, { cacheName: CACHE }));
  sources.set(event.resultingClientId, network ? 'network' : 'cache');
  if (network) return fromNetwork(event.request, './');
  checking = check();
  event.waitUntil(Promise.all([checking, self.registration.update().catch(() => {})]));
  return (await caches.match('./', { cacheName: CACHE })) || fromNetwork(event.request, './');
}

async function answer(event, file) {
  const request = event.request;
  if (request.mode == 'navigate') return answerLoad(event);
  // A page that found its files of two builds asks the network again.
  if (request.cache == 'reload' || request.cache == 'no-store') return fetch(request);
  if (sources.get(event.clientId) == 'network') return fromNetwork(request, file);
  return (await caches.match(file, { cacheName: CACHE })) || fromNetwork(request, file);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const file = fileOf(request.url);
  if (request.method != 'GET' || !file || !FILES.includes(file)) return;
  event.respondWith(answer(event, file));
});
