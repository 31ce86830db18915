// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later
// The faces the page is drawn in, added before the body is laid out. A face
// made from bytes is ready at once, where one from a data: URL in the style
// sheet is fetched and decoded apart and holds the first frame back.
'use strict';

// The bytes of a base64 data block of the page (the fonts, the core).
function bytesOf(id) {
    const text = document.getElementById(id).textContent;
    if (Uint8Array.fromBase64)
        return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i)
        bytes[i] = binary.charCodeAt(i);
    return bytes;
}

for (const weight of ['normal', 'bold'])
    document.fonts.add(new FontFace('FreeSans', bytesOf(`font-${weight}`), { weight }));
