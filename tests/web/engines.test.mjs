// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later
// The page in an engine besides Chromium, Firefox ESR or WebKitGTK: the
// shared table, the phone's flowing column, and the form at the desk and on
// a phone drawn with its controls where Chromium draws them. In Firefox,
// the site served by nginx works offline from its worker after one visit
// (WebDriver cannot ask WebKit whether the site installs).
//   node engines.test.mjs ENGINE PAGE TABLE SITE NGINX_CONF
//   (ENGINE: firefox or webkit; SITE: build/web/site; the screenshots are
//   left in build/web/screenshots)
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { launchEngine } from './engines.mjs';
import { calculate, fine, flowFaults, rowOf, sections, wholeTable } from './form.mjs';
import { serveSite, workerActivated } from './serve.mjs';

const [engineName, pagePath, tablePath, sitePath, nginxConf] = process.argv.slice(2);
const url = pathToFileURL(pagePath).href;
const table = JSON.parse(readFileSync(tablePath, 'utf8'));
const shots = join(dirname(sitePath), 'screenshots');

// An engine that does not start fails the run here, with its reason.
const engine = await launchEngine(engineName);
const chromium = await launchEngine('chromium');
after(() => Promise.all([engine.close(), chromium.close()]));
const named = `${engine.name} ${engine.version}`;
console.log(`# engine: ${named}; compared with ${chromium.name} ${chromium.version}`);

const desk = { width: 1024, height: 768 };
const phone = { width: 375, height: 667 };

test(`${named}: the shared table gives the desktop core's captions and messages`, async () => {
    const tab = await engine.open(url, desk);
    await wholeTable(tab, table);
    await tab.close();
});

test(`${named}: on a 375 px phone the form flows in one column that reads, and computes the table's results`, async () => {
    const tab = await engine.open(url, phone);
    assert.deepEqual(await flowFaults(tab), fine, 'at start');
    for (const row of table.filter((row) => row.kind === 'results'))
        assert.equal((await calculate(tab, row.fields, row.section)).text, row.expected, row.name);
    assert.deepEqual(await flowFaults(tab), fine, 'with results');
    await tab.close();
});

// Where each control of the form is drawn, to the pixel: its left, its
// top below the control before it, its width and height. WebKit lays lines
// out in whole pixels where the others keep fractions; down the phone's
// column that adds up to several pixels, which is no fault of the page.
const boxes = (tab) => tab.run(() => [...document.querySelectorAll('#Form1 [id]')]
    .filter((e) => e.getClientRects().length > 0).map((e) => {
        const { x, y, width, height } = e.getBoundingClientRect();
        return [e.id, x, y, width, height];
    })).then((drawn) => Object.fromEntries(drawn.map(([id, x, y, width, height], i) =>
    [id, [x, y - (drawn[i - 1]?.[2] ?? 0), width, height].map(Math.round)])));

// Two screenshots' viewports (VIEWPORT at their top left), loosely: each cut
// into 8 px squares, a square inked where a pixel is dark (text, borders,
// the pictures' lines; not the engines' own shades of the button face), and
// the inked squares of each with none within a square of them in the other.
const inkMismatch = (tab, pngs, viewport) => tab.run(async ({ sources, width, height }) => {
    const maps = await Promise.all(sources.map(async (source) => {
        const image = new Image();
        image.src = source;
        await image.decode();
        const canvas = new OffscreenCanvas(width, height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const { data } = context.getImageData(0, 0, width, height);
        const columns = Math.ceil(width / 8);
        const ink = new Uint8Array(columns * Math.ceil(height / 8));
        for (let i = 0; i < data.length; i += 4) {
            if (0.299 * data[i] + 0.587 * data[i + 1] + 0.114 * data[i + 2] < 96) {
                const pixel = i / 4;
                ink[((pixel / width | 0) >> 3) * columns + ((pixel % width) >> 3)] = 1;
            }
        }
        return { whole: image.width >= width && image.height >= height, columns, ink };
    }));
    const strays = (a, b) => {
        let stray = 0, inked = 0;
        a.ink.forEach((square, i) => {
            if (!square)
                return;
            ++inked;
            const [row, column] = [i / a.columns | 0, i % a.columns];
            const near = [-1, 0, 1].some((dy) => [-1, 0, 1].some((dx) => b.ink[(row + dy) * b.columns + column + dx]));
            stray += near ? 0 : 1;
        });
        return stray / inked;
    };
    return { whole: maps.every((m) => m.whole), strays: Math.max(strays(maps[0], maps[1]), strays(maps[1], maps[0])) };
}, { sources: pngs.map((png) => `data:image/png;base64,${png.toString('base64')}`), ...viewport });

test(`${named}: at the desk and on a phone the form is drawn as Chromium draws it, within a few pixels`, async () => {
    mkdirSync(shots, { recursive: true });
    for (const [layout, viewport] of [['desk', desk], ['phone', phone]]) {
        const drawn = [];
        for (const browser of [chromium, engine]) {
            const tab = await browser.open(url, viewport);
            // With results, and the three-way section's first field typed
            // in; no focus, whose ring each engine draws its own way.
            await calculate(tab, rowOf(table, '8 8 3000').fields);
            await tab.fill(`#${sections[3].fields[0]}`, '8');
            await tab.run(() => document.activeElement.blur());
            const png = await tab.screenshot();
            writeFileSync(join(shots, `${engineName}-${layout}${browser === chromium ? '-chromium' : ''}.png`), png);
            drawn.push({ boxes: await boxes(tab), png, tab });
        }
        const [reference, other] = drawn;
        const moved = Object.entries(reference.boxes).filter(([id, box]) => !other.boxes[id]
            || box.some((value, i) => Math.abs(value - other.boxes[id][i]) > 3)).map(([id, box]) => `${id}: ${box} against ${other.boxes[id]}`);
        assert.deepEqual(moved, [], `${layout}: controls drawn elsewhere than in Chromium`);
        const { whole, strays } = await inkMismatch(reference.tab, [reference.png, other.png], viewport);
        assert.ok(whole, `${layout}: a screenshot smaller than the viewport`);
        assert.ok(strays <= 0.02, `${layout}: ${(strays * 100).toFixed(1)} % of the inked squares have none near them in the other screenshot`);
        await Promise.all(drawn.map(({ tab }) => tab.close()));
    }
});

if (engineName === 'firefox') {
    test(`${named}: served, the site works offline from its worker after one visit`, async () => {
        const server = await serveSite(sitePath, nginxConf, readFileSync(`${sitePath}.policy`, 'utf8').trim());
        let tab;
        try {
            tab = await engine.open(`${server.origin}/`, desk);
            assert.equal(await tab.run(workerActivated), 'activated');
        } finally {
            await server.stop();
        }
        // The server is gone: the page comes from the worker's cache.
        await tab.reload();
        assert.equal(await tab.run(() => navigator.serviceWorker.controller?.scriptURL.endsWith('/sw.js')), true);
        await wholeTable(tab, table, 'offline: ');
        await tab.close();
    });
}
