// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "checked.h"
#include "fields.h"

#include <string_view>

// The user's words for each refusal of the input and each fault that stops
// a calculation, in plain C++ so that every edition shows the same.
namespace dividra {

constexpr std::string_view refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Incomplete:
        return "dati non completi";
    case Refusal::NotNumeric:
        break;
    }
    return "inserire solo dati numerici";
}

constexpr std::string_view faultText(Fault fault)
{
    switch (fault) {
    case Fault::Overflow:
        return "Overflow: inserire valori compresi tra -32768 e 32767";
    case Fault::DivisionByZero:
        return "Divisione per zero: impedenze e frequenze devono essere diverse da zero";
    case Fault::InvalidOperation:
        break;
    }
    return "Operazione non valida: impedenze e frequenze devono essere diverse da zero";
}

// The browser edition's own: where it cannot run its script, or its script
// cannot start the numeric core.
inline constexpr std::string_view kNeedsScript =
    "Dividra ha bisogno di JavaScript: attivarlo nel browser per usare il calcolo.";
inline constexpr std::string_view kNeedsWebAssembly =
    "Dividra non può calcolare in questo browser, che non avvia WebAssembly: aprire la pagina con un browser aggiornato.";

} // namespace dividra
