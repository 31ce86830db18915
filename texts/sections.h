// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "crossover.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

// The form's two sections as its controls' names: what "Calcola" reads, in
// the order the calculation takes its fields, and where it writes each
// component's caption, in the order both "Calcola" and "Cancella" write
// them. Every edition finds its controls by these names.
namespace dividra {

// A result label and the component whose value it shows.
struct ResultPlace {
    Component component;
    std::string_view label;
};

inline constexpr std::array<std::string_view, 3> kTwoWayFields{"txttweeter", "txtwoofer", "txtfrequenza"};
inline constexpr std::array<ResultPlace, 4> kTwoWayResults{{{Component::C1, "lblc1"},
                                                            {Component::C2, "lblc2"},
                                                            {Component::L1, "lbll1"},
                                                            {Component::L2, "lbll2"}}};

inline constexpr std::array<std::string_view, 5> kThreeWayFields{"txttw", "txtmd", "txtw", "txtmin", "txtmax"};
inline constexpr std::array<ResultPlace, 8> kThreeWayResults{{{Component::C1, "labelc1"},
                                                              {Component::C2, "Labelc2"},
                                                              {Component::C3, "Labelc3"},
                                                              {Component::C4, "Labelc4"},
                                                              {Component::L1, "Labell1"},
                                                              {Component::L2, "Labell2"},
                                                              {Component::L3, "Labell3"},
                                                              {Component::L4, "Labell4"}}};

// Each section shows every component its calculation gives, once.
template <std::size_t N>
constexpr bool showsEach(const std::array<ResultPlace, N> &results, const std::array<Component, N> &components)
{
    return std::ranges::is_permutation(results, components, {}, &ResultPlace::component);
}
static_assert(showsEach(kTwoWayResults, kTwoWayComponents));
static_assert(showsEach(kThreeWayResults, kThreeWayComponents));

struct Section {
    std::string_view heading;   // its title, "2 WAY" or "3 WAY"
    std::string_view diagram;   // the network its results belong to
    std::string_view calculate; // its "Calcola"
    std::string_view clear;     // its "Cancella"
    std::span<const std::string_view> fields;
    std::span<const ResultPlace> results;
};

// The sections in the form's order, two-way first: the browser edition's
// core is asked for a section by its place here.
inline constexpr std::array<Section, 2> kSections{
    {{"Label4", "Picture1", "Command1", "Command2", kTwoWayFields, kTwoWayResults},
     {"Label5", "Picture2", "Command3", "Command4", kThreeWayFields, kThreeWayResults}}};

// The longest text a field holds, in UTF-16 units: Qt's line edits keep no
// more, whatever a form asks.
inline constexpr int kLongestField = 32767;

// What a section's "Calcola" ends in: its results, or a message that refuses
// the input or reports a fault.
enum class Answer { Results = 0, Refusal = 1, Fault = 2 };

} // namespace dividra
