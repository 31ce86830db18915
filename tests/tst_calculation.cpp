// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

#include "crossover.h"
#include "messages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

using namespace dividra;

using Texts2 = std::array<std::string, 3>;
using Texts3 = std::array<std::string, 5>;

namespace {

// What a calculation ended in, as one comparable text: the captions joined
// in the order the section lists its components, or the user's message.
QString describe(const Calculation &calculation, std::span<const Component> components)
{
    if (const auto *network = std::get_if<Network>(&calculation)) {
        QStringList parts;
        for (const Component component : components)
            parts << QString::fromStdString(resultCaption(component, (*network)[component]));
        return parts.join(QStringLiteral(" | "));
    }
    const std::string_view message = std::holds_alternative<Refusal>(calculation)
                                         ? refusalText(std::get<Refusal>(calculation))
                                         : faultText(std::get<Fault>(calculation));
    return QString::fromUtf8(message.data(), qsizetype(message.size()));
}

// What a calculation ended in, as the table names it: the fault's message
// comes with an error icon, the refusal's without.
QString kindOf(const Calculation &calculation)
{
    if (std::holds_alternative<Network>(calculation))
        return QStringLiteral("results");
    return std::holds_alternative<Refusal>(calculation) ? QStringLiteral("refusal") : QStringLiteral("fault");
}

template <std::size_t N>
Calculation calculate(const std::array<std::string, N> &texts)
{
    std::array<std::string_view, N> views;
    for (std::size_t i = 0; i < N; ++i)
        views[i] = texts[i];
    if constexpr (N == 3)
        return calculateTwoWay(views);
    else
        return calculateThreeWay(views);
}

// The components of the section with that many fields, in its order.
std::span<const Component> componentsOf(std::size_t fieldCount)
{
    if (fieldCount == 3)
        return kTwoWayComponents;
    return kThreeWayComponents;
}

template <std::size_t N>
QString run(const std::array<std::string, N> &texts)
{
    return describe(calculate(texts), componentsOf(N));
}

// The formulas as the network tables write them, each result rounded to
// single precision, and the caption text from printf's "%.7G".
float twoWayInductor(int z, int f) { return float(double(z) / double(f) * 255.0); }
float twoWayCapacitor(int z, int f) { return float(1000000.0 / ((double(f) * 8.88) * double(z))); }
float threeWayCapacitor(int z, int f) { return float(1000000.0 / ((double(z) * 8.88) * double(f))); }

QString referenceCaption(const char *name, float value, bool capacitor)
{
    char number[64];
    std::snprintf(number, sizeof number, "%.7G", double(value));
    const QString text = QString::fromLatin1(number).replace(QLatin1Char('.'), QLatin1Char(','));
    return QStringLiteral("%1 = %2%3").arg(QLatin1String(name), text,
                                           capacitor ? QStringLiteral(" \u00B5F.") : QStringLiteral(" mH."));
}

} // namespace

class TestCalculation : public QObject
{
    Q_OBJECT

private slots:
    void sharedTable_data();
    void sharedTable();
    void eachSectionKeepsItsOperationOrder();
    void againstReference();
};

// The worked examples and the table of inputs the browser edition's test
// reads too: refusals, faults, blanks and decimals.
void TestCalculation::sharedTable_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QFile file(QStringLiteral(":/calculations.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).array();
    QVERIFY(rows.size() > 30);
    for (const QJsonValue row : rows) {
        QStringList fields;
        for (const QJsonValue field : row[QStringLiteral("fields")].toArray())
            fields << field.toString();
        QTest::newRow(qPrintable(row[QStringLiteral("name")].toString()))
            << row[QStringLiteral("section")].toInt() << fields << row[QStringLiteral("kind")].toString()
            << row[QStringLiteral("expected")].toString();
    }
}

void TestCalculation::sharedTable()
{
    QFETCH(int, section);
    QFETCH(QStringList, fields);
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    std::vector<std::string> texts;
    for (const QString &field : fields)
        texts.push_back(field.toStdString());
    Calculation calculation;
    if (section == 2 && texts.size() == 3)
        calculation = calculate(Texts2{texts[0], texts[1], texts[2]});
    else if (section == 3 && texts.size() == 5)
        calculation = calculate(Texts3{texts[0], texts[1], texts[2], texts[3], texts[4]});
    else
        QFAIL("a row of section 2 has three fields (2 vie), one of section 3 five (3 vie)");
    QCOMPARE(kindOf(calculation), kind);
    QCOMPARE(describe(calculation, componentsOf(texts.size())), expected);
}

// The two-way formula multiplies the frequency by 8.88 first, the three-way
// one the impedance; for this pair the results differ in the last place.
void TestCalculation::eachSectionKeepsItsOperationOrder()
{
    // QCOMPARE on floats allows a relative tolerance; the rule is exact.
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    const std::uint32_t twoWayOrder = bits(twoWayCapacitor(20527, 28845));
    const std::uint32_t threeWayOrder = bits(threeWayCapacitor(20527, 28845));
    QVERIFY(twoWayOrder != threeWayOrder);

    const Checked<Network> two = computeTwoWay(20527, 20527, 28845);
    QVERIFY(two.ok());
    QCOMPARE(bits(two.value()[Component::C1]), twoWayOrder);
    QCOMPARE(bits(two.value()[Component::C2]), twoWayOrder);
    const Checked<Network> three = computeThreeWay(20527, 20527, 20527, 28845, 28845);
    QVERIFY(three.ok());
    for (const Component c : {Component::C1, Component::C2, Component::C3, Component::C4})
        QCOMPARE(bits(three.value()[c]), threeWayOrder);
}

// Random inputs over the whole 16-bit range, against the formulas and
// printf's formatting.
void TestCalculation::againstReference()
{
    QRandomGenerator random(31);
    const auto input = [&] {
        const int value = random.bounded(-32768, 32768);
        return value == 0 ? 1 : value;
    };
    for (int i = 0; i < 20000; ++i) {
        const int t = input(), w = input(), f = input();
        const QStringList two{referenceCaption("C1", twoWayCapacitor(t, f), true),
                              referenceCaption("C2", twoWayCapacitor(w, f), true),
                              referenceCaption("L1", twoWayInductor(t, f), false),
                              referenceCaption("L2", twoWayInductor(w, f), false)};
        QCOMPARE((run(Texts2{std::to_string(t), std::to_string(w), std::to_string(f)})),
                 two.join(QStringLiteral(" | ")));

        const int tw = input(), md = input(), wf = input(), fmin = input(), fmax = input();
        const QStringList three{referenceCaption("C1", threeWayCapacitor(tw, fmax), true),
                                referenceCaption("C2", threeWayCapacitor(md, fmin), true),
                                referenceCaption("C3", threeWayCapacitor(md, fmax), true),
                                referenceCaption("C4", threeWayCapacitor(wf, fmin), true),
                                referenceCaption("L1", twoWayInductor(tw, fmax), false),
                                referenceCaption("L2", twoWayInductor(md, fmin), false),
                                referenceCaption("L3", twoWayInductor(md, fmax), false),
                                referenceCaption("L4", twoWayInductor(wf, fmin), false)};
        QCOMPARE((run(Texts3{std::to_string(tw), std::to_string(md), std::to_string(wf),
                                     std::to_string(fmin), std::to_string(fmax)})),
                 three.join(QStringLiteral(" | ")));
    }
}

QTEST_APPLESS_MAIN(TestCalculation)
#include "tst_calculation.moc"
