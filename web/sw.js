// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later
// The site's service worker, so that the installed app works offline. The
// page generator fills in the two names below: the release, by a hash of
// the site's other files, and those files. Each release caches its files
// under a name of its own.
'use strict';
const release = 'dividra-@RELEASE@';
const files = @FILES@;

// Installed, it keeps the release's files before it may take over.
self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(release).then((cache) => cache.addAll(files)));
});

// It takes over only once no window of the app is open (it never calls
// skipWaiting), so a new release starts with the app, never while someone
// types; then the older releases' files go.
self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys().then((names) =>
        Promise.all(names.filter((name) => name !== release).map((name) => caches.delete(name)))));
});

// The site's own files from the cache first; it asks no other origin.
self.addEventListener('fetch', (event) => {
    const url = new URL(event.request.url);
    if (event.request.method !== 'GET' || url.origin !== location.origin)
        return;
    event.respondWith(caches.open(release)
        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
        .then((cached) => cached ?? fetch(event.request)));
});
