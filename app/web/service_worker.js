// The web app's service worker: keeps the game's files after the first visit, so the
// game starts with no network afterwards. cmake/web_app_files.cmake fills in the
// build's files (each under its versioned address) and the cache's name, which
// changes with every build; a new build installs a cache of its own and removes
// the older ones once it takes over.
const kCache = '@CACHE_NAME@';
const kFiles = [@FILES@];
const kPage = new URL('curbside.html', self.location).href;

self.addEventListener('install', (event) => {
  // The files come from the browser's HTTP cache when the page has just loaded them.
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('curbside-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page is one file whatever its address carries (?verbose&level=2 are the game's flags).
  const page = request.mode === 'navigate' || url.pathname.endsWith('/curbside.html') || url.pathname.endsWith('/');
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const kept = await cache.match(page ? kPage : request);
    if (kept) return kept;
    return fetch(request);
  }));
});
