// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later
// The three browser engines Debian has, each driven its own way, behind one
// small interface for the page's tests: Chromium (playwright-core over the
// DevTools protocol), Firefox ESR (puppeteer-core over WebDriver BiDi) and
// WebKitGTK (its WebDriver, under a virtual X server). Every difference
// between the engines the tests meet is here.
//
// An engine: { name, version, open(url, viewport), close() }; open gives a
// tab at that viewport, ready, with
//   run(fn, arg)       fn's result, evaluated in the page
//   fill(selector, text), click(selector)   as a user types and clicks
//   screenshot()       a PNG of the viewport as it is now drawn, at the
//                      top left of the image (WebKit's is the window's)
//   reload()           the page again, ready (Firefox's tab, for the site)
//   close()
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { answering, freePort } from './serve.mjs';

const ready = 'html[data-ready]';

export async function launchEngine(name) {
    if (name === 'chromium')
        return launchChromium();
    if (name === 'firefox')
        return launchFirefox();
    if (name === 'webkit')
        return launchWebKit();
    throw new Error(`no engine called ${name}`);
}

async function launchChromium() {
    const { chromium } = await import('playwright-core');
    const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--no-first-run'] });
    return {
        name: 'Chromium', version: browser.version(),
        async open(url, viewport) {
            const page = await browser.newPage({ viewport });
            await page.goto(url);
            await page.waitForSelector(ready);
            return { run: (fn, arg) => page.evaluate(fn, arg), fill: (s, text) => page.fill(s, text),
                click: (s) => page.click(s), screenshot: () => page.screenshot(), close: () => page.close() };
        },
        close: () => browser.close(),
    };
}

async function launchFirefox() {
    const { default: puppeteer } = await import('puppeteer-core');
    const browser = await puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
        // Scroll bars over the page, as on a phone and in headless Chromium,
        // rather than a strip of the viewport's width.
        extraPrefsFirefox: { 'ui.useOverlayScrollbars': 1 } });
    return {
        name: 'Firefox ESR', version: (await browser.version()).replace(/^firefox\//, ''),
        async open(url, viewport) {
            const page = await browser.newPage();
            await page.setViewport(viewport);
            await page.goto(url);
            await page.waitForSelector(ready);
            return {
                run: (fn, arg) => page.evaluate(fn, arg),
                // As Playwright fills a field in Chromium: the text put in
                // at once, with its input event, where typing it key by key
                // over BiDi would take a third of the run.
                fill: (selector, text) => page.$eval(selector, (field, value) => {
                    field.focus();
                    field.select();
                    if (value === '')
                        document.execCommand('delete');
                    else
                        document.execCommand('insertText', false, value);
                }, text),
                click: (selector) => page.click(selector),
                screenshot: () => page.screenshot(),
                async reload() {
                    await page.reload();
                    await page.waitForSelector(ready);
                },
                close: () => page.close(),
            };
        },
        close: () => browser.close(),
    };
}

// WebKitGTK's WebDriver starts its MiniBrowser on a virtual X server. Its
// window will not shrink below about 450 pixels, so the page is opened in
// a frame of the viewport's size at the window's top left. Three traps:
// WebDriver's text of an element can be empty where the DOM has it, so
// texts are read by script; its screenshot can show a frame drawn before
// the last change, so it is taken after two animation frames; and its
// screenshot of the frame element is shifted by the window's toolbar, so
// the screenshot is the window's, with the frame at its top left.
async function launchWebKit() {
    const children = [];
    const folder = mkdtempSync(join(tmpdir(), 'dividra-webkit-'));
    const stop = () => {
        for (const child of children.reverse())
            child.kill();
        rmSync(folder, { recursive: true, force: true });
    };
    try {
        const display = await startXvfb(children);
        const port = await freePort();
        const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: ['ignore', 'ignore', 'pipe'],
            env: { ...process.env, DISPLAY: display } });
        children.push(driver);
        let log = '';
        driver.stderr.on('data', (data) => { log += data; });
        const webdriver = async (method, path, body) => {
            const response = await fetch(`http://127.0.0.1:${port}${path}`, { method,
                headers: { 'content-type': 'application/json' }, body: body && JSON.stringify(body) });
            const { value } = await response.json();
            if (value?.error)
                throw new Error(`WebKitWebDriver ${path}: ${value.error}: ${value.message}`);
            return value;
        };
        await answering(driver, `http://127.0.0.1:${port}/status`, () => log);
        // MiniBrowser, where Debian keeps it for the machine's architecture.
        const binary = readdirSync('/usr/lib').map((triplet) => `/usr/lib/${triplet}/webkit2gtk-4.1/MiniBrowser`).find(existsSync);
        if (!binary)
            throw new Error('no MiniBrowser of WebKitGTK 4.1 under /usr/lib');
        const { sessionId, capabilities } = await webdriver('POST', '/session', { capabilities: { alwaysMatch: {
            'webkitgtk:browserOptions': { binary, args: ['--automation'] },
        } } });
        const session = (path, body) => webdriver(body ? 'POST' : 'GET', `/session/${sessionId}${path}`, body);
        const script = (fn, arg) => session('/execute/sync', { script: `return (${fn})(arguments[0])`, args: [arg ?? null] });
        const element = async (selector) => Object.values(await session('/element', { using: 'css selector', value: selector }))[0];
        let opened = 0;
        return {
            name: 'WebKitGTK', version: capabilities.browserVersion,
            async open(url, viewport) {
                const frame = join(folder, `frame-${++opened}.html`);
                writeFileSync(frame, `<!DOCTYPE html><html lang="it"><title>frame</title><body style="margin:0">`
                    // No scroll bar: a phone shows none until one scrolls.
                    + `<iframe src="${url}" title="Dividra" scrolling="no" style="display:block;border:0;width:${viewport.width}px;`
                    + `height:${viewport.height}px"></iframe>`);
                await session('/window/rect', { width: Math.max(viewport.width, 640), height: viewport.height + 100 });
                await session('/url', { url: pathToFileURL(frame).href });
                await session('/frame', { id: 0 });
                for (let tries = 0; !await script(() => document.documentElement.dataset.ready !== undefined); ++tries) {
                    if (tries === 200)
                        throw new Error(`the page was not ready within ten seconds: ${url}`);
                    await new Promise((done) => setTimeout(done, 50));
                }
                return {
                    run: script,
                    // Into a field clicked first, as a user does: WebKit's
                    // WebDriver finds no field of a frame focusable before.
                    // Its keys are keys: a tab would leave the field, so a
                    // text with one comes in as pasted.
                    async fill(selector, text) {
                        const field = await element(selector);
                        await session(`/element/${field}/click`, {});
                        await session(`/element/${field}/clear`, {});
                        if (text === '')
                            return undefined;
                        if (!text.includes('\t'))
                            return session(`/element/${field}/value`, { text });
                        return script(({ selector, text }) => {
                            const pasted = document.querySelector(selector);
                            pasted.value = text;
                            pasted.dispatchEvent(new Event('input', { bubbles: true }));
                        }, { selector, text });
                    },
                    click: async (selector) => session(`/element/${await element(selector)}/click`, {}),
                    async screenshot() {
                        await session('/execute/async', { script: 'const done = arguments[0];'
                            + 'requestAnimationFrame(() => requestAnimationFrame(() => done()));', args: [] });
                        const png = await session('/screenshot');
                        return Buffer.from(png, 'base64');
                    },
                    close: async () => {},
                };
            },
            async close() {
                await webdriver('DELETE', `/session/${sessionId}`).catch(() => {});
                stop();
            },
        };
    } catch (error) {
        stop();
        throw error;
    }
}

// A virtual X server on a display it picks itself: its name.
async function startXvfb(children) {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
        { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    children.push(xvfb);
    const number = await new Promise((resolve, reject) => {
        let text = '';
        xvfb.stdio[3].on('data', (data) => {
            text += data;
            if (text.includes('\n'))
                resolve(text.trim());
        });
        xvfb.once('exit', () => reject(new Error('Xvfb did not start')));
    });
    return `:${number}`;
}
