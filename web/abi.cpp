// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

// The numeric core as the browser edition's script sees it: plain C
// functions over one buffer in the module's memory. The script writes a
// section's field texts into the buffer, UTF-8, one after another, and
// passes the section's place in the form and the texts' lengths; the
// answer comes back in the same buffer, its kind as the return value.
#include "crossover.h"
#include "messages.h"
#include "sections.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <variant>

namespace {

using dividra::Answer;

// Room for five fields of the longest text, each UTF-16 unit up to three
// bytes of UTF-8.
constexpr std::size_t kBufferSize = 5 * std::size_t(dividra::kLongestField) * 3;
char buffer[kBufferSize];
std::size_t answerLength = 0;

Answer answer(Answer kind, std::string_view text)
{
    answerLength = std::min(text.size(), kBufferSize);
    std::memcpy(buffer, text.data(), answerLength);
    return kind;
}

template <std::size_t N, std::size_t M>
Answer calculate(dividra::Calculation (*calculation)(const std::array<std::string_view, N> &),
                 const std::array<dividra::ResultPlace, M> &results, const int (&lengths)[5])
{
    std::array<std::string_view, N> fields;
    std::size_t at = 0;
    for (std::size_t i = 0; i < N; ++i) {
        // Lengths that do not fit the buffer cannot come from its texts:
        // refused as a number too large, with the desktop's words for it.
        if (lengths[i] < 0 || std::size_t(lengths[i]) > kBufferSize - at)
            return answer(Answer::Fault, dividra::faultText(dividra::Fault::Overflow));
        fields[i] = std::string_view(buffer + at, std::size_t(lengths[i]));
        at += std::size_t(lengths[i]);
    }
    const dividra::Calculation result = calculation(fields);
    if (const auto *refusal = std::get_if<dividra::Refusal>(&result))
        return answer(Answer::Refusal, dividra::refusalText(*refusal));
    if (const auto *fault = std::get_if<dividra::Fault>(&result))
        return answer(Answer::Fault, dividra::faultText(*fault));
    // One caption per line, in the order of the section's result labels.
    const auto &network = std::get<dividra::Network>(result);
    std::string lines;
    for (const dividra::ResultPlace &place : results)
        lines += dividra::resultCaption(place.component, network[place.component]) + '\n';
    return answer(Answer::Results, lines);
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

// "Calcola" of the section at its place in the form, two-way first, with
// the lengths of its field texts in field order; a two-way section reads
// the first three.
__attribute__((export_name("dividra_calculate"))) int dividra_calculate(int section, int first, int second,
                                                                        int third, int fourth, int fifth)
{
    const int lengths[5] = {first, second, third, fourth, fifth};
    static_assert(dividra::kSections.size() == 2 && dividra::kSections[0].results.data() == dividra::kTwoWayResults.data()
                  && dividra::kSections[1].results.data() == dividra::kThreeWayResults.data());
    switch (section) {
    case 0:
        return int(calculate(dividra::calculateTwoWay, dividra::kTwoWayResults, lengths));
    case 1:
        return int(calculate(dividra::calculateThreeWay, dividra::kThreeWayResults, lengths));
    }
    return int(answer(Answer::Fault, dividra::faultText(dividra::Fault::InvalidOperation)));
}
}
