// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The form's own font size, which the form file cannot hold: it gives whole
// points only. Every edition sets it in code.
inline constexpr double kFormPointSize = 8.25;
