// The page's files kept for playing offline, one cache for each build. A start is served the
// files of one build only; a new build is fetched whole in the background, checked file by file
// against the list it came with, and waits until the player reloads for it.
// seal-page.mjs puts `Build` and `Files` (name -> SHA-256) above this.
const Cache = `eraforge-${Build}`;
const Scope = new URL('./', self.location).href;

// The file of this build a request asks for, or null for anything else.
const fileOf = (url) => {
  const address = new URL(url);
  if (!address.href.startsWith(Scope)) return null;
  const name = address.pathname.slice(new URL(Scope).pathname.length) || 'index.html';
  return name in Files ? name : null;
};

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// A file that changed on the server since this list was made belongs to another build.
async function fetchOfThisBuild(name) {
  const response = await fetch(new Request(new URL(name, Scope), { cache: 'reload' }));
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  if (hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer())) !== Files[name]) {
    throw new Error(`${name} is not the one of build ${Build}`);
  }
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    try {
      const fetched = await Promise.all(Object.keys(Files).map(
        async (name) => [name, await fetchOfThisBuild(name)]));
      const cache = await caches.open(Cache);
      await Promise.all(fetched.map(([name, response]) => cache.put(new URL(name, Scope), response)));
    } catch (error) {
      await caches.delete(Cache);
      throw error; // the browser tries again at its next check
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith('eraforge-') && name !== Cache)
      .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

// The page's notice, tapped once the game has saved: this build takes over.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const name = event.request.method === 'GET' ? fileOf(event.request.url) : null;
  if (name === null) return;
  event.respondWith(caches.open(Cache)
    .then((cache) => cache.match(new URL(name, Scope)))
    .then((kept) => kept ?? fetch(event.request)));
});
