// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition against the floor of any page: the time from
// navigation to a usable form (its script has run, the core is ready, the
// form is drawn in its fonts) and to a static page holding one box of the
// form's size, in headless Chromium, each opened afresh in turn; medians,
// and their ratio.
//   node page.mjs PAGE RUNS WIDTHxHEIGHT
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

// playwright-core as the page's test has it installed (scripts/setup's web_test_modules).
const { chromium } = await import(new URL('../tests/web/node_modules/playwright-core/index.mjs', import.meta.url));

const [pagePath, runs, size] = process.argv.slice(2);
const [width, height] = size.split('x');
const floor = join(mkdtempSync(join(tmpdir(), 'dividra-bench-')), 'box.html');
writeFileSync(floor, '<!DOCTYPE html><html lang="it"><head><meta charset="utf-8"><title>box</title></head>'
    + `<body style="margin:0"><div style="width:${width}px;height:${height}px;background:#efefef"></div>`
    + '<script>document.documentElement.dataset.ready = ""</script></body></html>');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking'] });
const pages = { page: pathToFileURL(pagePath).href, box: pathToFileURL(floor).href };
const times = { page: [], box: [] };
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
const [page, box] = [median(times.page), median(times.box)];
console.log(`page usable ${page.toFixed(1)} ms, static box ${box.toFixed(1)} ms: ${(page / box).toFixed(2)} x; target at most 1.5 x: ${page / box <= 1.5 ? 'met' : 'MISSED'}`);
