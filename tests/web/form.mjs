// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's tests do with the form and read from it, in any engine:
// through a tab's run(fn, arg), fill(selector, text) and click(selector)
// (tests/web/engines.mjs).
import assert from 'node:assert/strict';

// The two sections, stated here rather than read from the page: their
// fields in the calculation's order, their "Calcola", and which component
// each result label shows, in the table's order.
export const sections = {
    2: { heading: 'Label4', fields: ['txttweeter', 'txtwoofer', 'txtfrequenza'], calculate: 'Command1',
        results: { lblc1: 'C1', lblc2: 'C2', lbll1: 'L1', lbll2: 'L2' } },
    3: { heading: 'Label5', fields: ['txttw', 'txtmd', 'txtw', 'txtmin', 'txtmax'], calculate: 'Command3',
        results: { labelc1: 'C1', Labelc2: 'C2', Labelc3: 'C3', Labelc4: 'C4',
            Labell1: 'L1', Labell2: 'L2', Labell3: 'L3', Labell4: 'L4' } },
};

// A row of the shared table by its name.
export const rowOf = (table, name) => table.find((r) => r.name === name) ?? assert.fail(`the table has no row "${name}"`);

// A section's result captions; each names its own component.
async function captionsOf(tab, section) {
    const shown = await tab.run((ids) => ids.map((id) => document.getElementById(id).textContent),
        Object.keys(section.results));
    const misplaced = Object.entries(section.results).filter(([, component], i) => !shown[i].startsWith(component))
        .map(([label], i) => `${label}: ${shown[i]}`);
    assert.deepEqual(misplaced, [], 'a result label shows another component');
    return shown.join(' | ');
}

// What a section ("2 vie" or "3 vie") shows after "Calcola" with FIELDS
// typed over what its fields held: its captions and "results", or the
// message and its kind, the fault's with its icon. A message leaves the
// captions as they were.
export async function calculate(tab, fields, sectionNumber = fields.length === 3 ? 2 : 3, press = (s) => tab.click(s)) {
    const section = sections[sectionNumber];
    assert.equal(fields.length, section.fields.length);
    const before = await captionsOf(tab, section);
    for (const [i, text] of fields.entries())
        await tab.fill(`#${section.fields[i]}`, text);
    await press(`#${section.calculate}`);
    const message = await tab.run(() => {
        const box = document.getElementById('message');
        if (!box.open)
            return null;
        const icon = getComputedStyle(document.getElementById('message-text'), '::before').content;
        return { kind: box.dataset.kind, icon: icon !== 'none', text: document.getElementById('message-text').textContent };
    });
    if (!message)
        return { kind: 'results', text: await captionsOf(tab, section) };
    assert.equal(message.icon, message.kind === 'fault', `${message.kind} ${message.icon ? 'with' : 'without'} an icon`);
    await press('#message-ok');
    assert.equal(await captionsOf(tab, section), before, 'a message keeps the results shown before it');
    return { kind: message.kind, text: message.text };
}

// Every row of the shared table, row after row as a user types, each
// message after some results: the pairs shown and expected.
export async function wholeTable(tab, table, label = '') {
    assert.ok(table.some((row, i) => row.kind !== 'results' && table[i - 1]?.kind === 'results'
        && table[i - 1].section === row.section), 'the table has a message right after results');
    for (const row of table)
        assert.deepEqual(await calculate(tab, row.fields, row.section), { kind: row.kind, text: row.expected }, label + row.name);
}

// How the page reads in its flowing layout: sideways overflow, fields whose
// text is under 16 CSS pixels (a phone zooms in on them), targets under
// 44 x 44, texts that do not fit their box, fields not sized for about
// eight digits.
export const flowFaults = (tab) => tab.run(() => {
    const shown = (e) => e.getClientRects().length > 0;
    const all = (selector) => [...document.querySelectorAll(selector)].filter(shown);
    const box = (e) => e.getBoundingClientRect();
    return {
        flowing: getComputedStyle(document.getElementById('txttweeter')).position === 'static',
        overflow: document.documentElement.scrollWidth - document.documentElement.clientWidth,
        smallText: all('#Form1 input').filter((e) => parseFloat(getComputedStyle(e).fontSize) < 16).map((e) => e.id),
        smallTargets: all('#Form1 input, #Form1 button, #Form1 [tabindex]')
            .filter((e) => box(e).width < 44 || box(e).height < 44).map((e) => e.id),
        clipped: all('#Form1 label, #Form1 h2, #Form1 output, #Form1 button, #Form1 div.control:not(.picture)')
            .filter((e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight).map((e) => e.id),
        // Each field's width against eight digits in its own font: room for
        // them, and not half as much again.
        unsized: all('#Form1 input').filter((e) => {
            const digits = document.createElement('span');
            digits.textContent = '00000000';
            digits.style.font = getComputedStyle(e).font;
            document.body.append(digits);
            const ratio = box(e).width / digits.getBoundingClientRect().width;
            digits.remove();
            return ratio < 1 || ratio > 1.5;
        }).map((e) => e.id),
    };
});
export const fine = { flowing: true, overflow: 0, smallText: [], smallTargets: [], clipped: [], unsized: [] };
