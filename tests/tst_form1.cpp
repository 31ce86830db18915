// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formfixture.h"
#include "picturebox.h"
#include "sections.h"

#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <memory>

using dividra::Fault;
using dividra::Refusal;

// Registers UserMessage with Qt's meta-type system, which addColumn<UserMessage> and QFETCH need
// before a whole message can be a column of a data-driven test.
Q_DECLARE_METATYPE(UserMessage)

namespace {

// The two-way captions for 8 Ω, 8 Ω and 3000 Hz: the capacitor is 1000000 / (3000 * 8.88 * 8) =
// 1000000 / 213120 ≈ 4,692192 µF, and the inductor is 8 / 3000 * 255 = 0,68 mH.
const QStringList kTwoWayResults{"C1 = 4,692192 µF.", "C2 = 4,692192 µF.", "L1 = 0,68 mH.",
                                 "L2 = 0,68 mH."};
// The three-way captions that 8 Ω on every driver, 500 Hz and 5000 Hz give: with 5000 Hz, 1000000
// / (8 * 8.88 * 5000) ≈ 2,815315 µF and 8 / 5000 * 255 = 0,408 mH, and 500 Hz gives ten times
// both.
const QStringList kThreeWayResults{"C1 = 2,815315 µF.", "C2 = 28,15315 µF.", "C3 = 2,815315 µF.",
                                   "C4 = 28,15315 µF.", "L1 = 0,408 mH.", "L2 = 4,08 mH.",
                                   "L3 = 0,408 mH.", "L4 = 4,08 mH."};

} // namespace

// Drives the whole window through a Fixture, checking its controls, its captions after each button
// and the message boxes it raises.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void controlsAndInitialCaptions();
    void calculateTwoWay();
    void calculateThreeWay();
    // QtTest calls a _data slot first and then runs the slot of the same name once for each row it
    // adds.
    void badInputKeepsEverything_data();
    void badInputKeepsEverything();
    void messageBoxes_data();
    void messageBoxes();
    void italianContextMenu();
};

void TestForm1::initTestCase()
{
    // QtTest runs initTestCase once, before the first test slot, so every Fixture below is built
    // on the application set up here.
    configureApplication(*qApp);
}

void TestForm1::controlsAndInitialCaptions()
{
    // A fresh window per test, so no caption or message carries over from another test.
    Fixture f;
    const QStringList all = kTwoWayFields + kThreeWayFields;
    for (const QString &name : all)
        QVERIFY2(f.field(name) && f.field(name)->text().isEmpty(), qPrintable(name));
    QCOMPARE(f.captions(kTwoWayLabels), (QStringList{"C1", "C2", "L1", "L2"}));
    QCOMPARE(f.captions(kThreeWayLabels),
             (QStringList{"C1", "C2", "C3", "C4", "L1", "L2", "L3", "L4"}));
    // The buttons are named Command1 to Command6 in this order, and '&' marks the letter of a
    // keyboard mnemonic.
    const QStringList captions{"Calcola", "Cancella", "Calcola", "Cancella", "&Esci", "&Guida"};
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(f.button(QStringLiteral("Command%1").arg(i + 1))->text(), captions[i]);
    // findChildren is recursive, so adding or removing any widget, including one nested inside
    // another, changes this count.
    QCOMPARE(f.form.findChildren<QWidget *>().size(), 42);
    // The names every edition finds the sections' controls by are the form's.
    const auto named = [&f](std::string_view name) { return QString::fromUtf8(name.data(), qsizetype(name.size())); };
    // findChild returns null when no child has both the name and the type, so each check here
    // needs the name to exist and the control to be of the type that section expects.
    for (const dividra::Section &section : dividra::kSections) {
        QVERIFY(f.form.findChild<QLabel *>(named(section.heading)));
        QVERIFY(f.form.findChild<PictureBox *>(named(section.diagram)));
        QVERIFY(f.form.findChild<QPushButton *>(named(section.calculate)));
        QVERIFY(f.form.findChild<QPushButton *>(named(section.clear)));
        for (const std::string_view field : section.fields)
            QVERIFY2(f.form.findChild<QLineEdit *>(named(field)), field.data());
        for (const dividra::ResultPlace &result : section.results)
            QVERIFY2(f.form.findChild<QLabel *>(named(result.label)), result.label.data());
    }
}

void TestForm1::calculateTwoWay()
{
    Fixture f;
    // Only the two-way section is computed; the three-way captions must still read their initial
    // names.
    f.type(kTwoWayFields, {"8", "8", "3000"});
    f.click("Command1");
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.captions(kTwoWayLabels), kTwoWayResults);
    QCOMPARE(f.captions(kThreeWayLabels),
             (QStringList{"C1", "C2", "C3", "C4", "L1", "L2", "L3", "L4"}));
    QCOMPARE(f.texts(kTwoWayFields), (QStringList{"8", "8", "3000"}));

    // A second click with the same input writes the same captions.
    f.click("Command1");
    QCOMPARE(f.captions(kTwoWayLabels), kTwoWayResults);
}

void TestForm1::calculateThreeWay()
{
    Fixture f;
    // Fills and computes both sections, so that each can be checked for leaving the other alone.
    f.calculateBoth();
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.captions(kThreeWayLabels), kThreeWayResults);
    QCOMPARE(f.captions(kTwoWayLabels), kTwoWayResults);

    // Editing a field changes nothing until the next click.
    f.type(kThreeWayFields, {"4", "4", "4", "250", "2500"});
    QCOMPARE(f.captions(kThreeWayLabels), kThreeWayResults);
}

void TestForm1::badInputKeepsEverything_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<UserMessage>("message");

    // Each row compares the whole UserMessage, kind and text, so the expected messages are built
    // through the same refusalMessage and faultMessage calls.
    const UserMessage incomplete = refusalMessage(Refusal::Incomplete);
    const UserMessage notNumeric = refusalMessage(Refusal::NotNumeric);
    const UserMessage overflow = faultMessage(Fault::Overflow);
    const UserMessage byZero = faultMessage(Fault::DivisionByZero);
    const UserMessage invalid = faultMessage(Fault::InvalidOperation);

    // One field is empty and another is not numeric, and the reply is Incomplete, so an empty
    // field is reported ahead of a non-numeric one.
    QTest::newRow("refused: two-way empty") << "Command1" << kTwoWayFields
                                            << QStringList{"8", "", "abc"} << incomplete;
    // Blanks alone count as not numeric rather than empty, because isNumericText trims them and
    // then has seen no digit.
    QTest::newRow("refused: two-way blanks") << "Command1" << kTwoWayFields
                                             << QStringList{"8", "  ", "3000"} << notNumeric;
    QTest::newRow("refused: three-way two non-numeric")
        << "Command3" << kThreeWayFields << QStringList{"8", "x", "8", "y", "5000"} << notNumeric;
    QTest::newRow("refused: three-way empty") << "Command3" << kThreeWayFields
                                              << QStringList{"", "8", "8", "500", "5000"} << incomplete;
    // An out-of-range value is reported as Overflow even though another field is empty.
    QTest::newRow("fault: two-way 40000 and empty") << "Command1" << kTwoWayFields
                                                    << QStringList{"40000", "", "3000"} << overflow;
    // readNumber reads the leading digits 99999 and stops at the letters, and roundToInt16 rejects
    // 99999 as above 32767, so the reply is an overflow rather than NotNumeric.
    QTest::newRow("fault: two-way 99999abc") << "Command1" << kTwoWayFields
                                             << QStringList{"8", "99999abc", "3000"} << overflow;
    QTest::newRow("fault: two-way zero frequency") << "Command1" << kTwoWayFields
                                                   << QStringList{"8", "8", "0"} << byZero;
    // Tweeter impedance and frequency are both zero, so the inductor's 0 / 0 gives
    // InvalidOperation rather than division by zero.
    QTest::newRow("fault: two-way zeros") << "Command1" << kTwoWayFields
                                          << QStringList{"0", "8", "0"} << invalid;
    QTest::newRow("fault: three-way zero woofer") << "Command3" << kThreeWayFields
                                                  << QStringList{"8", "8", "0", "500", "5000"} << byZero;
    // Midrange impedance and minimum frequency both zero put 0 / 0 into L2.
    QTest::newRow("fault: three-way zero midrange and minimum")
        << "Command3" << kThreeWayFields << QStringList{"8", "0", "8", "0", "5000"} << invalid;
    // Three thousand nines are beyond any double, so from_chars reports result_out_of_range and,
    // as the integer digits are not all zero, readNumber returns Overflow.
    QTest::newRow("fault: three-way huge") << "Command3" << kThreeWayFields
                                           << QStringList{"8", "8", "8", "500", QString(3000, '9')} << overflow;
}

// A refusal or a fault is reported, once; earlier results stay standing, so
// does the input, and the window goes on working.
void TestForm1::badInputKeepsEverything()
{
    QFETCH(QString, button);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, texts);
    QFETCH(UserMessage, message);

    Fixture f;
    // Both sections hold results first, so the test can see that bad input leaves them standing.
    f.calculateBoth();

    f.type(fields, texts);
    f.click(button);
    // Exactly one message, neither none nor a repeat.
    QCOMPARE(f.messages, QList<UserMessage>{message});
    QCOMPARE(f.captions(kTwoWayLabels), kTwoWayResults);
    QCOMPARE(f.captions(kThreeWayLabels), kThreeWayResults);
    QCOMPARE(f.texts(fields), texts);

    f.messages.clear();
    f.type(kTwoWayFields, {"4", "8", "2500"});
    f.click("Command1");
    QVERIFY(f.messages.isEmpty());
    // With 4 Ω and 2500 Hz, 1000000 / (2500 * 8.88 * 4) = 1000000 / 88800 ≈ 11,26126 µF.
    QCOMPARE(f.label("lblc1")->text(), QStringLiteral("C1 = 11,26126 µF."));
}

void TestForm1::messageBoxes_data()
{
    QTest::addColumn<UserMessage>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");

    // The kind and the icon are held as int so the columns can be compared with QCOMPARE.
    const int refusal = int(UserMessage::Kind::Refusal);
    const int fault = int(UserMessage::Kind::Fault);
    QTest::newRow("incomplete") << refusalMessage(Refusal::Incomplete) << refusal
                                << "dati non completi" << int(QMessageBox::NoIcon);
    QTest::newRow("not numeric") << refusalMessage(Refusal::NotNumeric) << refusal
                                 << "inserire solo dati numerici" << int(QMessageBox::NoIcon);
    QTest::newRow("overflow") << faultMessage(Fault::Overflow) << fault
                              << "Overflow: inserire valori compresi tra -32768 e 32767"
                              << int(QMessageBox::Critical);
    QTest::newRow("division by zero")
        << faultMessage(Fault::DivisionByZero) << fault
        << "Divisione per zero: impedenze e frequenze devono essere diverse da zero"
        << int(QMessageBox::Critical);
    QTest::newRow("invalid operation")
        << faultMessage(Fault::InvalidOperation) << fault
        << "Operazione non valida: impedenze e frequenze devono essere diverse da zero"
        << int(QMessageBox::Critical);
}

// Every text the user can be shown, word for word, in its box.
void TestForm1::messageBoxes()
{
    QFETCH(UserMessage, message);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QCOMPARE(int(message.kind), kind);
    QCOMPARE(message.text, text);
    // Built with no parent, so the box is checked on its own, apart from any window.
    const std::unique_ptr<QMessageBox> box = createMessageBox(message, nullptr);
    QCOMPARE(box->windowTitle(), QStringLiteral("Dividra"));
    QCOMPARE(box->text(), text);
    QCOMPARE(int(box->icon()), icon);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    QVERIFY(box->button(QMessageBox::Ok)->icon().isNull()); // no theme icon on the button
    QVERIFY(box->isModal());
}

// Qt's own texts are Italian like the rest of the window.
void TestForm1::italianContextMenu()
{
    // The translation may be compiled into the resources or installed with Qt; the test skips only
    // when neither file exists.
    if (!QFile::exists(QStringLiteral(":/translations/qtbase_it.qm"))
        && !QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm")))
        QSKIP("Qt's Italian translations are not installed (Debian: qt6-translations-l10n)");
    Fixture f;
    QLineEdit *field = f.field(QStringLiteral("txttweeter"));
    QTest::keyClicks(field, QStringLiteral("8"));
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().remove(u'&').section(u'\t', 0, 0);
    QCOMPARE(texts, (QStringList{"Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina",
                                 "Seleziona tutto"}));
}

// QTEST_MAIN builds a full application object, which these widget tests need.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
