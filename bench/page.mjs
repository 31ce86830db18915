// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition against two floors: the time from navigation to a
// usable form (its script has run, the core is ready, the form is drawn in
// its fonts), to a plain static form of as many labelled fields and buttons
// in the system's fonts, without a script, and to a static page holding one
// box of the form's size, in headless Chromium, each opened afresh in turn;
// medians, and their ratios. Given the site, served by nginx with gzip as a
// host serves it, also its first visit and a repeat visit from its
// worker's cache, against the plain form served the same way. Last, the
// page against the plain form to their load event in Chromium, Firefox ESR
// and WebKitGTK.
//   node page.mjs PAGE FORM_JSON RUNS [SITE NGINX_CONF]
//   (FORM_JSON: the form as the page generator read it; SITE: build/web/site)
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

// playwright-core as the page's test has it installed (web_test_modules, scripts/lib/packages.sh).
const { chromium } = await import(new URL('../tests/web/node_modules/playwright-core/index.mjs', import.meta.url));

const [pagePath, formPath, runs, sitePath, nginxConf] = process.argv.slice(2);
const { width, height, controls, tabOrder } = JSON.parse(readFileSync(formPath, 'utf8'));
const folder = mkdtempSync(join(tmpdir(), 'dividra-bench-'));
const floor = (name, body) => {
    const file = join(folder, `${name}.html`);
    writeFileSync(file, `<!DOCTYPE html><html lang="it" data-ready><head><meta charset="utf-8"><title>${name}</title>`
        + `<meta name="viewport" content="width=device-width"></head><body style="margin:0">${body}</body></html>`);
    return pathToFileURL(file).href;
};
// The form's fields with their captions and its buttons, in its tab order.
const stops = tabOrder.map((name) => controls.find((c) => c.name === name));
const fields = stops.filter((c) => c.className === 'QLineEdit')
    .map((field) => controls.find((c) => c.buddy === field.name).text);
const buttons = stops.filter((c) => c.className === 'QPushButton').map((c) => c.text.replace('&', ''));
const plain = floor('form', `<main><h1>Dividra</h1>${fields.map((f, i) => `<label for="f${i}">${f}</label>`
    + `<input id="f${i}">`).join('')}${buttons.map((b) => `<button type="button">${b}</button>`).join('')}</main>`);
const box = floor('box', `<div style="width:${width}px;height:${height}px;background:#efefef"></div>`);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking'] });
// Usable: the page's script has run (data-ready), its fonts are loaded and
// its first frame with them is drawn; the same measure for every page, from
// the navigation's start.
async function usableAt(context, url) {
    const page = await context.newPage();
    await page.addInitScript(() => document.addEventListener('DOMContentLoaded', async () => {
        if (document.documentElement.dataset.ready === undefined)
            return;
        await document.fonts.ready;
        requestAnimationFrame(() => setTimeout(() => { window.usableAt = performance.now(); }));
    }));
    await page.goto(url, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.usableAt !== undefined);
    const at = await page.evaluate(() => window.usableAt);
    await page.close();
    return at;
}

const pages = { page: pathToFileURL(pagePath).href, form: plain, box };
const times = { page: [], form: [], box: [] };
for (let i = 0; i < Number(runs); ++i) {
    for (const [name, url] of Object.entries(pages)) {
        const context = await browser.newContext();
        times[name].push(await usableAt(context, url));
        await context.close();
    }
}

// The site and the plain form side by side in one served folder, under the
// site's headers (the form needs no style of its own).
let served;
if (sitePath) {
    const { serveSite, workerActivated } = await import('../tests/web/serve.mjs');
    const root = mkdtempSync(join(tmpdir(), 'dividra-bench-site-'));
    cpSync(sitePath, root, { recursive: true });
    cpSync(new URL(plain).pathname, join(root, 'form.html'));
    const server = await serveSite(root, nginxConf, readFileSync(`${sitePath}.policy`, 'utf8').trim());
    served = { first: [], repeat: [], form: [] };
    for (let i = 0; i < Number(runs); ++i) {
        const context = await browser.newContext();
        served.first.push(await usableAt(context, `${server.origin}/`));
        // The worker, installed by the first visit, answers the repeat one.
        const page = await context.newPage();
        await page.goto(`${server.origin}/form.html`);
        await page.evaluate(workerActivated);
        await page.close();
        served.repeat.push(await usableAt(context, `${server.origin}/`));
        await context.close();
        const plainContext = await browser.newContext();
        served.form.push(await usableAt(plainContext, `${server.origin}/form.html`));
        await plainContext.close();
    }
    await server.stop();
}
await browser.close();

// In each engine, the page and the plain form opened afresh in turn, to the
// end of their load event: by then the page's script has run, its faces
// are added and its core is ready. WebKit's WebDriver runs nothing before a
// page's own script, so this is the measure all three engines allow.
const { launchEngine } = await import('../tests/web/engines.mjs');
const engines = [];
for (const name of ['chromium', 'firefox', 'webkit']) {
    const engine = await launchEngine(name);
    const loaded = { page: [], form: [] };
    for (let i = 0; i < Number(runs); ++i) {
        for (const [which, url] of [['page', pages.page], ['form', plain]]) {
            const tab = await engine.open(url, { width: 1024, height: 768 });
            const loadEnd = () => tab.run(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
            for (let tries = 0; await loadEnd() === 0 && tries < 100; ++tries)
                await new Promise((done) => setTimeout(done, 20));
            loaded[which].push(await loadEnd());
            await tab.close();
        }
    }
    engines.push({ name: `${engine.name} ${engine.version}`, ...loaded });
    await engine.close();
}
const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
const [page, form, empty] = [median(times.page), median(times.form), median(times.box)];
console.log(`page usable ${page.toFixed(1)} ms; plain form ${form.toFixed(1)} ms, ${(page / form).toFixed(2)} x; `
    + `static box ${empty.toFixed(1)} ms, ${(page / empty).toFixed(2)} x; target at most 1.5 x the box: ${page / empty <= 1.5 ? 'met' : 'MISSED'}`);
if (served) {
    const [first, repeat, servedForm] = [median(served.first), median(served.repeat), median(served.form)];
    const verdict = (ratio, target) => `${ratio.toFixed(2)} x; target at most ${target} x: ${ratio <= target ? 'met' : 'MISSED'}`;
    console.log(`served by nginx with gzip: plain form ${servedForm.toFixed(1)} ms; the site's first visit ${first.toFixed(1)} ms, `
        + `${verdict(first / servedForm, 1.3)}; a repeat visit ${repeat.toFixed(1)} ms, ${verdict(repeat / servedForm, 1.1)}`);
}
for (const { name, page: loaded, form: plainLoaded } of engines) {
    const [at, plainAt] = [median(loaded), median(plainLoaded)];
    console.log(`${name}: page loaded ${at.toFixed(1)} ms; plain form ${plainAt.toFixed(1)} ms, ${(at / plainAt).toFixed(2)} x`);
}
