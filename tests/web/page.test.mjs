// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition in headless Chromium from Debian: the same digits and
// messages as the desktop for the shared table, the refusals, the dialog and
// the focus, the buttons and the keyboard, the geometry of the form file,
// the accessibility tree, and not one network request. Then the site,
// served by nginx with the project's configuration: its headers, the web
// app Chromium installs, and the page offline.
//   node page.test.mjs PAGE FORM_JSON TABLE SIZE_LIMITS SITE NGINX_CONF
//   (FORM_JSON: the form's controls, as the page generator read them;
//   SITE: build/web/site, its policy beside it as site.policy)
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { calculate as calculateIn, fine, flowFaults, rowOf, sections, wholeTable } from './form.mjs';
import { fetchHead, serveSite, workerActivated } from './serve.mjs';

const [pagePath, formPath, tablePath, limitsPath, sitePath, nginxConf] = process.argv.slice(2);
const url = pathToFileURL(pagePath).href;
const form = JSON.parse(readFileSync(formPath, 'utf8'));
const table = JSON.parse(readFileSync(tablePath, 'utf8'));
const pageLimit = Number(readFileSync(limitsPath, 'utf8').match(/^page_limit=(\d+)$/m)[1]);
const axeSource = readFileSync(new URL('node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');

// The form's controls: name, class, rectangle and the texts the
// accessibility tree must carry; and its tab order.
const { controls, tabOrder } = form;
// Rows of the shared table by their names.
const row = (name) => rowOf(table, name);

let browser, page;
const requests = [];
const consoleErrors = [];

before(async () => {
    browser = await chromium.launch({
        executablePath: '/usr/bin/chromium',
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
            '--disable-component-update', '--disable-default-apps', '--disable-sync', '--no-first-run'],
    });
});
after(() => browser?.close());

// A phone: 375 x 667 at three device pixels a CSS pixel, with touch.
const phone = { viewport: { width: 375, height: 667 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function open(viewport = { width: 800, height: 600 }, device = {}) {
    page = await browser.newPage({ viewport, ...device });
    page.on('request', (request) => { if (request.url() !== url) requests.push(request.url()); });
    page.on('console', (message) => { if (message.type() === 'error') consoleErrors.push(message.text()); });
    page.on('pageerror', (error) => consoleErrors.push(error.message));
    await page.goto(url);
    await page.waitForSelector('html[data-ready]');
}

// The tab the shared checks drive: the page now open.
const tab = { run: (fn, arg) => page.evaluate(fn, arg), fill: (s, text) => page.fill(s, text), click: (s) => page.click(s) };
const calculate = (fields, section, press) => calculateIn(tab, fields, section, press);

test('the form\'s controls are its 42, each once, each in the page', async () => {
    const names = controls.map((c) => c.name);
    assert.equal(names.length, 42);
    assert.equal(new Set(names).size, names.length);
    await open();
    assert.deepEqual(await page.evaluate((ids) => ids.filter((id) => !document.getElementById(id)), names), []);
    await page.close();
});

test('the page is one file within its budget', () => {
    assert.ok(statSync(pagePath).size <= pageLimit, `${statSync(pagePath).size} bytes`);
});

test('the shared table gives the desktop core\'s captions and messages, with no request', async () => {
    await open();
    await wholeTable(tab, table);
    assert.deepEqual(requests, []);
    assert.deepEqual(consoleErrors, []);
    await page.close();
});

test('a message is a modal alert titled with the application, and gives the focus back', async () => {
    await open();
    await page.fill('#txttweeter', '8');
    await page.focus('#Command1');
    await page.keyboard.press('Enter');
    const dialog = await page.evaluate(() => {
        const box = document.getElementById('message');
        return { modal: box.matches(':modal'), role: box.getAttribute('role'), focus: document.activeElement.id,
            title: document.getElementById('message-title').textContent };
    });
    assert.deepEqual(dialog, { modal: true, role: 'alertdialog', focus: 'message-ok', title: 'Dividra' });
    assert.equal(await page.textContent('#message-text'), 'dati non completi');
    // The form takes no click while the message is up.
    await page.evaluate(() => document.getElementById('Command2').addEventListener('click', () => {
        window.clearedUnderMessage = true;
    }));
    const box = await page.locator('#Command2').boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    assert.equal(await page.evaluate(() => window.clearedUnderMessage ?? false), false);
    assert.equal(await page.inputValue('#txttweeter'), '8');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'message-ok');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Command1');
    assert.equal(await page.isVisible('#message'), false);
    await page.close();
});

test('Cancella clears its own section; Guida and Space; Alt with the underlined letter', async () => {
    await open();
    assert.equal((await calculate(['8', '8', '3000'])).text, row('8 8 3000').expected);
    await page.fill('#txttw', '8');
    await page.click('#Command2');
    assert.deepEqual(await page.evaluate(() => ['txttweeter', 'lblc1', 'lbll2', 'txttw'].map((id) => {
        const e = document.getElementById(id);
        return e.value ?? e.textContent;
    })), ['', 'C1', 'L2', '8']);

    await page.keyboard.press('Alt+G');
    assert.equal(await page.isVisible('#Picture3'), true);
    await page.focus('#Picture3');
    await page.keyboard.press('Space');
    assert.equal(await page.isVisible('#Picture3'), false);
    // The focus moves on, past the last stop to the first.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'txttweeter');
    await page.click('#Command6');
    await page.click('#Picture3');
    assert.equal(await page.isVisible('#Picture3'), false);
    await page.click('#Command6');
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible('#Picture3'), false);

    // The page's own access keys only: Alt+D is the browser's address bar.
    await page.evaluate(() => addEventListener('keydown', (event) => { window.lastKeyPrevented = event.defaultPrevented; }));
    await page.keyboard.press('Alt+D');
    assert.equal(await page.evaluate(() => window.lastKeyPrevented), false);
    await page.keyboard.press('Alt+G');
    assert.equal(await page.evaluate(() => window.lastKeyPrevented), true);
    await page.keyboard.press('Escape');

    // Alt with a letter types nothing into a field.
    await page.focus('#txtmd');
    await page.keyboard.press('Alt+X');
    assert.equal(await page.inputValue('#txtmd'), '');
    await page.keyboard.press('Alt+E');
    assert.equal(await page.locator('#Form1').count(), 0);
    await page.close();
});

test('without a script, or without WebAssembly, the page says so in place of a live form', async () => {
    const noScript = await browser.newPage({ javaScriptEnabled: false });
    await noScript.goto(url);
    assert.match(await noScript.textContent('noscript'), /JavaScript/);
    assert.equal(await noScript.isVisible('.unavailable'), true);
    await noScript.close();

    page = await browser.newPage();
    const errors = [];
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('pageerror', (error) => errors.push(error.message));
    await page.addInitScript(() => { delete globalThis.WebAssembly; });
    await page.goto(url);
    await page.waitForSelector('html[data-ready]');
    assert.deepEqual([await page.isVisible('#unavailable'), await page.isVisible('#Form1')], [true, false]);
    assert.deepEqual(errors, []);
    await page.close();
});

// What axe-core finds against WCAG 2.0, 2.1 and 2.2 at levels A and AA, no
// rule turned off: each rule with the elements it fails.
async function accessibilityViolations() {
    if (!await page.evaluate(() => 'axe' in window))
        await page.evaluate(axeSource);
    return page.evaluate(async () => (await axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'] },
    })).violations.map((rule) => `${rule.id}: ${rule.nodes.map((node) => node.target.join(' ')).join(', ')}`));
}

test('axe-core finds nothing at the desk or on a phone: at start, with results, with the help, with a message', async () => {
    for (const [where, viewport, device] of [['desk', { width: 1280, height: 800 }, {}], ['phone', phone.viewport, phone]]) {
        await open(viewport, device);
        assert.deepEqual(await accessibilityViolations(), [], `${where}, at start`);
        await calculate(row('8 8 3000').fields);
        assert.deepEqual(await accessibilityViolations(), [], `${where}, with results`);
        await page.click('#Command6');
        assert.deepEqual(await accessibilityViolations(), [], `${where}, with the help`);
        await page.keyboard.press('Escape');
        await page.fill('#txttweeter', '');
        await page.click('#Command1');
        assert.deepEqual(await accessibilityViolations(), [], `${where}, with a message`);
        await page.close();
    }
});

test('the tab key visits the controls in the form file\'s order', async () => {
    await open();
    await page.click('#Command6'); // the help picture is a stop only while shown
    await page.focus(`#${tabOrder[0]}`);
    const visited = [tabOrder[0]];
    for (let i = 1; i < tabOrder.length; ++i) {
        await page.keyboard.press('Tab');
        visited.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(visited, tabOrder);
    await page.close();
});

test('each control lies at its rectangle in the form file, and each caption fits', async () => {
    await open({ width: 1024, height: 768 });
    await page.click('#Command6');
    const boxes = await page.evaluate((names) => {
        const origin = document.getElementById('Form1').getBoundingClientRect();
        return names.map((name) => {
            const box = document.getElementById(name).getBoundingClientRect();
            return { x: box.x - origin.x, y: box.y - origin.y, width: box.width, height: box.height };
        });
    }, controls.map((c) => c.name));
    assert.deepEqual(boxes, controls.map((c) => c.rect));
    const overhangs = await page.evaluate(() => [...document.querySelectorAll('#Form1 > label, #Form1 > h2, #Form1 > div:not(.picture)')]
        .map((label) => {
            const text = document.createRange();
            text.selectNodeContents(label);
            return [label.id, text.getBoundingClientRect().width - label.clientWidth];
        }).filter(([, overhang]) => overhang > 0.5));
    assert.deepEqual(overhangs, []);
    // In the page's own faces, whatever the device has installed.
    assert.deepEqual(await page.evaluate(() => [...document.fonts].map((f) => `${f.family} ${f.weight} ${f.status}`)),
        ['FreeSans normal loaded', 'FreeSans bold loaded']);
    await page.close();
});

test('the accessibility tree names and describes every field, button and picture', async () => {
    await open();
    await page.click('#Command6');
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map();
    for (const node of nodes) {
        if (!node.backendDOMNodeId)
            continue;
        const { object } = await cdp.send('DOM.resolveNode', { backendNodeId: node.backendDOMNodeId });
        const { result } = await cdp.send('Runtime.callFunctionOn', {
            objectId: object.objectId, functionDeclaration: 'function() { return this.id || ""; }', returnByValue: true });
        if (result.value)
            byId.set(result.value, { role: node.role?.value, name: node.name?.value ?? '',
                description: node.description?.value ?? '' });
    }
    const captionOf = (name) => controls.find((c) => c.buddy === name)?.text;
    const expected = [];
    for (const c of controls) {
        if (c.className === 'QLineEdit')
            expected.push([c.name, { role: 'textbox', name: captionOf(c.name), description: c.accessibleDescription }]);
        else if (c.className === 'QPushButton')
            expected.push([c.name, { role: 'button', name: c.text.replace('&', ''), description: c.accessibleDescription }]);
        else if (c.className === 'PictureBox' && c.name !== 'Picture3')
            expected.push([c.name, { role: 'image', name: c.accessibleName, description: '' }]);
    }
    assert.deepEqual(expected.map(([name]) => [name, byId.get(name)]), expected);
    const help = byId.get('Picture3');
    assert.equal(help.name, 'Guida');
    // Its whole text, which the tree gives as one run of words.
    assert.match(help.description, /^DIVIDRA Per calcolare .{500,} Fare click per chiudere$/);
    assert.equal(await page.getAttribute('#announcer', 'aria-live'), 'polite');
    // The window's title over all, each section's title over the section.
    assert.deepEqual(await page.$$eval('h1, h2', (headings) => headings.map((h) => `${h.tagName} ${h.textContent}`)),
        [`H1 ${form.title}`, ...Object.values(sections).map((s) => `H2 ${controls.find((c) => c.name === s.heading).text}`)]);
    await page.close();
});

test('on a phone the form flows in one column that reads and takes taps', async () => {
    for (const width of [320, 375]) {
        await open({ width, height: 667 }, phone);
        assert.deepEqual(await flowFaults(tab), fine, `${width} px`);
        await page.close();
    }
    await open(phone.viewport, phone);
    for (const row of table.filter((row) => row.kind === 'results'))
        assert.equal((await calculate(row.fields, row.section, (selector) => page.tap(selector))).text, row.expected, row.name);
    assert.deepEqual(await flowFaults(tab), fine, 'with results');
    await page.close();
});

test('at twice the browser\'s text size the desk flows too, and nothing is clipped', async () => {
    page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Page.enable');
    await cdp.send('Page.setFontSizes', { fontSizes: { standard: 32, fixed: 26 } });
    await page.goto(url);
    await page.waitForSelector('html[data-ready]');
    await calculate(row('8 8 8 500 5000').fields);
    assert.deepEqual(await flowFaults(tab), fine);
    await page.close();
});

// The site as the test serves it: nginx with the project's configuration.
const serve = (site) => serveSite(site, nginxConf, readFileSync(`${sitePath}.policy`, 'utf8').trim());

// The built site, served once for the tests that want it, whichever runs.
let server;
const builtSite = async () => (server ??= await serve(sitePath));
test('nginx sends the site with its policy as headers, compressed where asked, cached as each file wants', async () => {
    await builtSite();
    const policy = readFileSync(`${sitePath}.policy`, 'utf8').trim();
    assert.match(policy, /frame-ancestors 'none'/);
    const expected = {
        '/': ['text/html; charset=utf-8', 'no-cache'],
        '/sw.js': ['text/javascript; charset=utf-8', 'no-cache'],
        '/manifest.webmanifest': ['application/manifest+json; charset=utf-8', 'no-cache'],
        '/icon-512.png': ['image/png', 'max-age=31536000'],
    };
    for (const [path, [type, cache]] of Object.entries(expected)) {
        const { status, headers } = await fetchHead(server.origin + path, true);
        assert.deepEqual([status, headers['content-type'], headers['cache-control'], headers['content-security-policy'],
            headers['x-content-type-options'], headers['referrer-policy']],
        [200, type, cache, policy, 'nosniff', 'no-referrer'], path);
        if (!path.endsWith('.png'))
            assert.equal(headers['content-encoding'], 'gzip', `${path} compressed`);
    }
    assert.equal((await fetchHead(`${server.origin}/`)).headers['content-encoding'], undefined, 'uncompressed where not asked');
});

// PNG's header: width and height.
const pngSize = (bytes) => `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;

test('served, the page is a web app Chromium installs, which works offline after one visit', async () => {
    await builtSite();
    const profile = mkdtempSync(join(tmpdir(), 'dividra-profile-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: '/usr/bin/chromium', viewport: { width: 800, height: 600 },
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--no-first-run'],
    });
    try {
        const elsewhere = [];
        context.on('request', (request) => { if (!request.url().startsWith(`${server.origin}/`)) elsewhere.push(request.url()); });
        page = context.pages()[0] ?? await context.newPage();
        await page.goto(`${server.origin}/`);
        await page.waitForSelector('html[data-ready]');
        assert.equal(await page.evaluate(workerActivated), 'activated');
        await page.reload();
        await page.waitForSelector('html[data-ready]');
        assert.equal(await page.evaluate(() => navigator.serviceWorker.controller?.scriptURL), `${server.origin}/sw.js`);

        const cdp = await context.newCDPSession(page);
        assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
        const { errors, url: manifestUrl } = await cdp.send('Page.getAppManifest');
        assert.deepEqual(errors, []);
        const manifest = JSON.parse((await fetchHead(manifestUrl)).body);
        assert.deepEqual(manifest.icons.map((icon) => icon.purpose), ['any', 'any', 'maskable']);
        for (const icon of manifest.icons) {
            const { status, body } = await fetchHead(new URL(icon.src, manifestUrl).href);
            assert.deepEqual([status, pngSize(body)], [200, icon.sizes], icon.src);
        }

        // An inline script added after load runs under no policy of ours.
        await page.evaluate(() => {
            const script = document.createElement('script');
            script.textContent = 'window.injected = true';
            document.body.append(script);
        });
        assert.equal(await page.evaluate(() => window.injected ?? false), false);

        await context.setOffline(true);
        await page.reload();
        await page.waitForSelector('html[data-ready]');
        await wholeTable(tab, table, 'offline: ');
        await context.setOffline(false);

        for (const [where, viewport] of [['desk', { width: 1280, height: 800 }], ['phone', phone.viewport]]) {
            await page.setViewportSize(viewport);
            await page.reload();
            await page.waitForSelector('html[data-ready]');
            assert.deepEqual(await accessibilityViolations(), [], `served, ${where}`);
        }
        assert.deepEqual(elsewhere, []);
    } finally {
        await context.close();
        rmSync(profile, { recursive: true, force: true });
    }
});

test('a new release takes over when the app starts again, and the old one\'s files go', async () => {
    // Two releases in turn in one folder: the built one, then a second whose
    // page differs, with its worker's release renamed as a new build's is.
    const folder = mkdtempSync(join(tmpdir(), 'dividra-releases-'));
    const profile = mkdtempSync(join(tmpdir(), 'dividra-profile-'));
    cpSync(sitePath, folder, { recursive: true });
    const served = await serve(folder);
    const start = async () => {
        const context = await chromium.launchPersistentContext(profile, {
            executablePath: '/usr/bin/chromium', args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run'],
        });
        page = context.pages()[0] ?? await context.newPage();
        await page.goto(`${served.origin}/`);
        await page.waitForSelector('html[data-ready]');
        return context;
    };
    const shown = () => page.evaluate(async () => ({ second: document.documentElement.dataset.release === 'second',
        caches: (await caches.keys()).map((name) => name.replace(/^dividra-[0-9a-f]{16}$/, 'first')) }));
    try {
        let context = await start();
        await page.evaluate(() => navigator.serviceWorker.ready);
        assert.deepEqual(await shown(), { second: false, caches: ['first'] });
        await context.close();

        const index = join(folder, 'index.html');
        writeFileSync(index, readFileSync(index, 'utf8').replace('<html lang="it">', '<html lang="it" data-release="second">'));
        const worker = join(folder, 'sw.js');
        writeFileSync(worker, readFileSync(worker, 'utf8').replace(/dividra-[0-9a-f]{16}/, 'dividra-second'));

        // Opened again: the first release still shows, while the second
        // installs beside it and waits; nothing changes under the user.
        context = await start();
        assert.equal((await shown()).second, false);
        await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            await registration.update();
            const next = registration.installing ?? registration.waiting;
            if (next && next.state !== 'installed')
                await new Promise((resolve) => next.addEventListener('statechange', () => next.state === 'installed' && resolve()));
        });
        assert.deepEqual(await shown(), { second: false, caches: ['first', 'dividra-second'] });
        await context.close();

        context = await start();
        assert.deepEqual(await shown(), { second: true, caches: ['dividra-second'] });
        await context.close();
    } finally {
        await served.stop();
        rmSync(folder, { recursive: true, force: true });
        rmSync(profile, { recursive: true, force: true });
    }
});

after(() => server?.stop());
