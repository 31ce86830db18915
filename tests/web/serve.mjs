// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later
// Serving the browser edition's site as a host would, with nginx, for the
// page's test and its benchmark.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

// A site folder served by nginx as the calling user, from a folder of its
// own, on a free port of the loopback, with the configuration CONF (the
// project's web/nginx.conf) and its three names filled in: its address,
// and how to stop it.
export async function serveSite(site, conf, policy) {
    const port = await freePort();
    const prefix = mkdtempSync(join(tmpdir(), 'dividra-nginx-'));
    mkdirSync(join(prefix, 'temp'));
    writeFileSync(join(prefix, 'nginx.conf'), readFileSync(conf, 'utf8').replaceAll('@SITE@', resolve(site))
        .replaceAll('@LISTEN@', `127.0.0.1:${port}`).replaceAll('@POLICY@', policy));
    // As root, its workers too, rather than nobody.
    const asRoot = process.getuid() === 0 ? ['-g', 'user root;'] : [];
    const nginx = spawn('nginx', ['-e', 'stderr', '-p', prefix, '-c', join(prefix, 'nginx.conf'), ...asRoot], { stdio: ['ignore', 'ignore', 'pipe'] });
    let log = '';
    nginx.stderr.on('data', (data) => { log += data; });
    const origin = `http://127.0.0.1:${port}`;
    await answering(nginx, `${origin}/`, () => log);
    return {
        origin,
        stop: () => new Promise((done) => {
            nginx.once('exit', () => { rmSync(prefix, { recursive: true, force: true }); done(); });
            nginx.kill('SIGQUIT');
        }),
    };
}

// Waits until CHILD, a server just started, answers a GET of URL: five
// seconds at most, or fails with what it wrote (LOG()) when it exits or
// does not answer.
export async function answering(child, url, log) {
    for (let tries = 0; ; ++tries) {
        if (child.exitCode !== null || tries === 100)
            throw new Error(`${child.spawnfile} did not start: ${log()}`);
        if (await fetchHead(url).then(() => true, () => false))
            return;
        await new Promise((done) => setTimeout(done, 50));
    }
}

// A port of the loopback that nothing listens on.
export function freePort() {
    return new Promise((done) => {
        const probe = createServer().listen(0, '127.0.0.1', () => {
            const { port } = probe.address();
            probe.close(() => done(port));
        });
    });
}

// The status, headers and bytes of a GET, asking for gzip where told.
export function fetchHead(url, gzip = false) {
    return new Promise((resolve, reject) => {
        get(url, { headers: gzip ? { 'Accept-Encoding': 'gzip' } : {} }, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
        }).on('error', reject);
    });
}

// Run in a page of the site (page.evaluate): waits until its service worker
// is active and done activating, which "ready" does not wait for, and gives
// its state.
export async function workerActivated() {
    const worker = (await navigator.serviceWorker.ready).active;
    if (worker.state === 'activating')
        await new Promise((done) => worker.addEventListener('statechange', done, { once: true }));
    return worker.state;
}
