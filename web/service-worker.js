// The site's service worker: keeps every file of one build in one cache, so that after a
// visit online the game starts and plays with no network, and answers the page from that
// cache alone. web/build writes the list of files below with each file's SHA-256, and
// names the build by a hash of the list; a new build's worker fetches all its files
// afresh, checks each against its hash, and only then takes over and drops the old
// build's cache, so a page never gets files of two builds.
"use strict";

const FILES = [];  // [name, SHA-256 in hex] for each file of the site, written by web/build
const BUILD = "";  // a hash of FILES, written by web/build

// Caches are shared by every site of an origin: each copy of the game (its scope) keeps
// its own.
const PREFIX = "zuzaz " + self.registration.scope + " ";
const CACHE = PREFIX + BUILD;
const names = new Set(FILES.map(function (file) { return file[0]; }));

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (b) { return b.toString(16).padStart(2, "0"); }).join("");
}

// Fetches one file, asking the server whether the browser's HTTP cache still holds it (so
// the page's own fetches of this visit are not made twice), and keeps it if its bytes
// are the build's.
function fetchChecked(cache, name, sha256) {
  return fetch(new Request(name, { cache: "no-cache" })).then(function (response) {
    if (!response.ok) throw new Error(name + ": HTTP " + response.status);
    return response.clone().arrayBuffer().then(function (bytes) {
      return crypto.subtle.digest("SHA-256", bytes);
    }).then(function (digest) {
      if (hex(digest) != sha256) throw new Error(name + " is not the file of this build");
      return cache.put(name, response);
    });
  });
}

self.addEventListener("install", function (event) {
  event.waitUntil(caches.delete(CACHE).then(function () {
    return caches.open(CACHE);
  }).then(function (cache) {
    return Promise.all(FILES.map(function (file) { return fetchChecked(cache, file[0], file[1]); }));
  }).then(function () {
    return self.skipWaiting();
  }, function (err) {
    // Half a build is no build: the old one stays in charge, and the next visit tries again.
    return caches.delete(CACHE).then(function () { throw err; });
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (key) { return key.startsWith(PREFIX) && key != CACHE; })
      .map(function (key) { return caches.delete(key); }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// A file of the site comes from the cache whatever its query; the folder itself is its
// index.html. Anything else goes to the network as it would without a worker.
self.addEventListener("fetch", function (event) {
  const request = event.request;
  if (request.method != "GET" || !request.url.startsWith(self.registration.scope)) return;
  let name = new URL(request.url).pathname.slice(new URL(self.registration.scope).pathname.length);
  if (name == "") name = "index.html";
  if (!names.has(name)) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name);
  }).then(function (response) {
    return response || fetch(request);
  }));
});
