// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's click handlers. Every number and every message comes
// from the numeric core, compiled to WebAssembly (web/abi.cpp); this script
// only moves texts between the form and the core.
'use strict';
(() => {
    const byId = (id) => document.getElementById(id);

    // Served as a site, with the web app's manifest, the page keeps itself
    // for offline use through its service worker; the single file opened
    // from disk asks for nothing. It registers once the page has loaded, so
    // that a first visit's worker, fetching the site into its cache, does
    // not take the processor from drawing the form.
    if (document.querySelector('link[rel="manifest"]') && 'serviceWorker' in navigator)
        addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}), { once: true });

    // The core needs no system calls; the three it links against serve only
    // an abort message, which a reactor module never writes. Where the
    // browser cannot start it, the page says so in place of the form.
    let core;
    try {
        const unsupported = () => 52; // ENOSYS
        core = new WebAssembly.Instance(new WebAssembly.Module(bytesOf('core')), { // bytesOf: web/fonts.js
            wasi_snapshot_preview1: { fd_close: unsupported, fd_seek: unsupported, fd_write: unsupported },
        }).exports;
        core._initialize();
    } catch {
        byId('Form1').hidden = true;
        byId('unavailable').hidden = false;
        document.documentElement.dataset.ready = '';
        return;
    }

    // The form's sections, the core's kinds of answer and the longest field,
    // written into the page by its generator from the table the desktop reads.
    const { sections, answers: Answer, longestField } = JSON.parse(byId('facts').textContent);

    // The texts into the core's buffer, one after another, and their lengths
    // to the calculation of the section at its place; its answer back from
    // the same buffer.
    function ask(place, texts) {
        const buffer = () => new Uint8Array(core.memory.buffer, core.dividra_buffer(), core.dividra_buffer_size());
        const encoder = new TextEncoder();
        const lengths = [];
        let at = 0;
        for (const text of texts) {
            const { written } = encoder.encodeInto(text.slice(0, longestField), buffer().subarray(at));
            lengths.push(written);
            at += written;
        }
        const kind = core.dividra_calculate(place, ...lengths);
        const answer = new TextDecoder().decode(buffer().subarray(0, core.dividra_answer_length()));
        return { kind, answer };
    }

    // A result label shows its component's bare name until it has a value.
    const names = new Map();
    for (const section of sections)
        for (const id of section.results)
            names.set(id, byId(id).textContent);

    const dialog = byId('message');
    let focusBefore = null;
    function showMessage(kind, text) {
        focusBefore = document.activeElement;
        dialog.dataset.kind = kind === Answer.fault ? 'fault' : 'refusal';
        byId('message-text').textContent = text;
        dialog.showModal();
        byId('message-ok').focus();
    }
    // A click on the message or beside it leaves the focus on OK, as a
    // message box keeps it.
    dialog.addEventListener('mousedown', (event) => {
        if (event.target !== byId('message-ok'))
            event.preventDefault();
    });
    // OK, Enter or Escape: the focus goes back where it was.
    dialog.addEventListener('close', () => focusBefore?.focus());
    byId('message-ok').addEventListener('click', () => {
        dialog.close();
        focusBefore?.focus();
    });

    for (const [place, section] of sections.entries()) {
        byId(section.calculate).addEventListener('click', () => {
            const { kind, answer } = ask(place, section.fields.map((id) => byId(id).value));
            if (kind !== Answer.results) {
                showMessage(kind, answer);
                return;
            }
            // One caption a line, in the order of the section's result labels.
            const captions = answer.split('\n').slice(0, section.results.length);
            section.results.forEach((id, i) => { byId(id).textContent = captions[i]; });
            byId('announcer').textContent = captions.join(' ');
        });
        byId(section.clear).addEventListener('click', () => {
            for (const id of section.results)
                byId(id).textContent = names.get(id);
            for (const id of section.fields)
                byId(id).value = '';
        });
    }

    // Help: shown over the form, hidden by a click on it or Space.
    const help = byId('Picture3');
    function hideHelp() {
        // As on the desktop, the focus moves on to the next control.
        const stops = [...document.querySelectorAll('#Form1 [tabindex], #Form1 input, #Form1 button')]
            .filter((control) => !control.hidden);
        const next = stops[(stops.indexOf(help) + 1) % stops.length];
        const hadFocus = document.activeElement === help;
        help.hidden = true;
        if (hadFocus)
            next.focus();
    }
    byId('Command6').addEventListener('click', () => { help.hidden = false; });
    help.addEventListener('click', hideHelp);
    help.addEventListener('keydown', (event) => {
        if (event.key === ' ' && !event.repeat && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
            event.preventDefault();
            hideHelp();
        }
    });
    // Escape hides it too, wherever the focus is.
    document.addEventListener('keydown', (event) => {
        if (event.key === 'Escape' && !help.hidden && !dialog.open) {
            event.preventDefault();
            hideHelp();
        }
    });

    // Exit: a page may close only a tab it opened itself; where the browser
    // keeps the tab, the program ends all the same and leaves it empty.
    byId('Command5').addEventListener('click', () => {
        window.close();
        document.body.replaceChildren();
        document.documentElement.dataset.ended = '';
    });

    // Alt with a letter the page underlines presses its button, also where
    // the browser's own access keys want other modifiers; every other Alt
    // combination is the browser's (Alt+D, the address bar).
    document.addEventListener('keydown', (event) => {
        if (!event.altKey || event.ctrlKey || event.metaKey || event.key.length !== 1 || dialog.open)
            return;
        const button = document.querySelector(`#Form1 button[accesskey="${CSS.escape(event.key.toLowerCase())}"]`);
        if (!button)
            return;
        event.preventDefault();
        button.click();
    });

    byId('txttweeter').focus();
    document.documentElement.dataset.ready = '';
})();
