// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition against two floors: the time from navigation to a
// usable form (its script has run, the core is ready, the form is drawn in
// its fonts), to a plain static form of as many labelled fields and buttons
// in the system's fonts, without a script, and to a static page holding one
// box of the form's size, in headless Chromium, each opened afresh in turn;
// medians, and their ratios.
//   node page.mjs PAGE FORM_JSON RUNS   (FORM_JSON: the form as the page generator read it)
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

// playwright-core as the page's test has it installed (web_test_modules, scripts/lib/packages.sh).
const { chromium } = await import(new URL('../tests/web/node_modules/playwright-core/index.mjs', import.meta.url));

const [pagePath, formPath, runs] = process.argv.slice(2);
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
const pages = { page: pathToFileURL(pagePath).href, form: plain, box };
const times = { page: [], form: [], box: [] };
for (let i = 0; i < Number(runs); ++i) {
    for (const [name, url] of Object.entries(pages)) {
        const context = await browser.newContext();
        const page = await context.newPage();
        // Usable: the page's script has run (data-ready), its fonts are
        // loaded and its first frame with them is drawn; the same measure for
        // both pages, from the navigation's start.
        await page.addInitScript(() => document.addEventListener('DOMContentLoaded', async () => {
            if (document.documentElement.dataset.ready === undefined)
                return;
            await document.fonts.ready;
            requestAnimationFrame(() => setTimeout(() => { window.usableAt = performance.now(); }));
        }));
        await page.goto(url, { waitUntil: 'commit' });
        await page.waitForFunction(() => window.usableAt !== undefined);
        times[name].push(await page.evaluate(() => window.usableAt));
        await context.close();
    }
}
await browser.close();
const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
const [page, form, empty] = [median(times.page), median(times.form), median(times.box)];
console.log(`page usable ${page.toFixed(1)} ms; plain form ${form.toFixed(1)} ms, ${(page / form).toFixed(2)} x; `
    + `static box ${empty.toFixed(1)} ms, ${(page / empty).toFixed(2)} x; target at most 1.5 x the box: ${page / empty <= 1.5 ? 'met' : 'MISSED'}`);
