// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

// The numeric core as the browser edition's script sees it: plain C
// functions over one buffer in the module's memory. The script writes a
// section's field texts into the buffer, UTF-8, one after another, and
// passes their lengths; the answer comes back in the same buffer.
#include "crossover.h"
#include "messages.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <variant>

namespace {

// Room for five fields of 32767 UTF-16 units (a field's longest text), each
// unit up to three bytes of UTF-8.
constexpr std::size_t kBufferSize = 5 * 32767 * 3;
char buffer[kBufferSize];
std::size_t answerLength = 0;

// What the answer in the buffer is.
enum Kind { Results = 0, Refusal = 1, Fault = 2 };

void answer(std::string_view text)
{
    answerLength = std::min(text.size(), kBufferSize);
    std::memcpy(buffer, text.data(), answerLength);
}

template <std::size_t N, std::size_t M>
int calculate(dividra::Calculation (*calculation)(const std::array<std::string_view, N> &),
              const std::array<dividra::Component, M> &components, const int (&lengths)[N])
{
    std::array<std::string_view, N> fields;
    std::size_t at = 0;
    for (std::size_t i = 0; i < N; ++i) {
        // Lengths that do not fit the buffer cannot come from its texts:
        // refused as a number too large, with the desktop's words for it.
        if (lengths[i] < 0 || std::size_t(lengths[i]) > kBufferSize - at) {
            answer(dividra::faultText(dividra::Fault::Overflow));
            return Fault;
        }
        fields[i] = std::string_view(buffer + at, std::size_t(lengths[i]));
        at += std::size_t(lengths[i]);
    }
    const dividra::Calculation result = calculation(fields);
    if (const auto *refusal = std::get_if<dividra::Refusal>(&result)) {
        answer(dividra::refusalText(*refusal));
        return Refusal;
    }
    if (const auto *fault = std::get_if<dividra::Fault>(&result)) {
        answer(dividra::faultText(*fault));
        return Fault;
    }
    // One caption per line, in the order of the section's components; each
    // starts with its component's name, the caption of its cleared label.
    const auto &network = std::get<dividra::Network>(result);
    std::string lines;
    for (const dividra::Component component : components)
        lines += dividra::resultCaption(component, network[component]) + '\n';
    answer(lines);
    return Results;
}

} // namespace

extern "C" {

__attribute__((export_name("dividra_buffer"))) char *dividra_buffer()
{
    return buffer;
}

__attribute__((export_name("dividra_buffer_size"))) int dividra_buffer_size()
{
    return int(kBufferSize);
}

__attribute__((export_name("dividra_answer_length"))) int dividra_answer_length()
{
    return int(answerLength);
}

// "Calcola" of the two-way section: tweeter, woofer, frequency.
__attribute__((export_name("dividra_two_way"))) int dividra_two_way(int tweeter, int woofer, int frequency)
{
    return calculate(dividra::calculateTwoWay, dividra::kTwoWayComponents, {tweeter, woofer, frequency});
}

// "Calcola" of the three-way section: tweeter, midrange, woofer, minimum
// and maximum frequency.
__attribute__((export_name("dividra_three_way"))) int dividra_three_way(int tweeter, int midrange, int woofer,
                                                                        int minimum, int maximum)
{
    return calculate(dividra::calculateThreeWay, dividra::kThreeWayComponents, {tweeter, midrange, woofer, minimum, maximum});
}
}
