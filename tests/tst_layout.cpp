// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

#include "crossover.h"
#include "formfixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QVersionNumber>

namespace {

// Twips, 15 to a pixel at 96 dpi.
constexpr int px(int twips) { return twips / 15; }

} // namespace

// Qt Test runs each private slot as one test, and feeds every row of a slot ending in _data to the
// slot of the same name, which reads the row's columns with QFETCH.
class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void window();
    void geometry_data();
    void geometry();
    void tooltips_data();
    void tooltips();
    void fontsAndColours();
    void captionsFitTheirLabels_data();
    void captionsFitTheirLabels();
    void longestResultsFit();
    void stacking_data();
    void stacking();
    void layoutIgnoresResizing();
    void classicLook();
    void focusIsVisible_data();
    void focusIsVisible();
};

// Runs once before every other slot. QFontInfo reports the family actually matched rather than the
// one requested, so a missing face stops the whole run here with its name, instead of showing up
// later as scattered width failures.
void TestLayout::initTestCase()
{
    configureApplication(*qApp);
    // Whether the captions fit depends on the face installed: say which.
    const QString face = QFontInfo(Form1::formFont()).family();
    if (!QStringList{"MS Sans Serif", "Microsoft Sans Serif", "FreeSans"}.contains(face))
        QFAIL(qPrintable(QStringLiteral("the form is laid out for MS Sans Serif or its stand-in FreeSans "
                                        "(Debian: fonts-freefont-ttf), but draws in %1 here").arg(face)));
}

void TestLayout::window()
{
    Fixture f;
    QCOMPARE(f.form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(f.form.windowTitle(), QStringLiteral("Dividra 12 db 8va"));
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    // The title is read again from the platform window, which exists only once the form has been
    // exposed above.
    QCOMPARE(f.form.windowHandle()->title(), QStringLiteral("Dividra 12 db 8va"));
    // Each side is truncated separately by px: 2310/15 = 154, 1695/15 = 113, 11055/15 = 737,
    // 8595/15 = 573, so the form is 737 by 573 pixels at (154, 113).
    QCOMPARE(f.form.geometry(), QRect(px(2310), px(1695), px(11055), px(8595)));
    const Qt::WindowFlags flags = f.form.windowFlags();
    QVERIFY(flags.testFlag(Qt::Window));
    // availableSizes is compared as a list, so both the sizes and their order must match.
    QCOMPARE(f.form.windowIcon().availableSizes(),
             (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    // The window background must use the same colour as the buttons.
    QCOMPARE(f.form.palette().color(QPalette::Window), f.form.palette().color(QPalette::Button));
    // The help picture starts hidden; stacking and focusIsVisible show it themselves before
    // testing it.
    QVERIFY(!f.widget("Picture3")->isVisible());
}

void TestLayout::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");

    // Rows stay in twips so they can be checked against the figures the form was drawn with. Line1
    // is widened by one pixel (15 twips) so that both end points are covered: 6255 twips becomes
    // 417 px.
    const struct {
        const char *name;
        int left, top, width, height;
    } table[] = {
        {"txttweeter", 9600, 960, 855, 375},   {"txtwoofer", 9600, 1440, 855, 375},
        {"txtfrequenza", 9600, 1920, 855, 375}, {"Label1", 8040, 1080, 1455, 255},
        {"Label2", 8040, 1560, 1455, 255},     {"Label3", 8040, 2040, 1455, 255},
        {"Command1", 8520, 2520, 855, 495},    {"Command2", 9600, 2520, 855, 495},
        {"Label4", 8400, 720, 855, 255},       {"Label5", 8400, 3600, 855, 255},
        {"lblc1", 5160, 720, 2655, 375},       {"lblc2", 5160, 1320, 2655, 375},
        {"lbll1", 5160, 1920, 2655, 375},      {"lbll2", 5160, 2520, 2655, 375},
        {"txttw", 9600, 3840, 855, 375},       {"txtmd", 9600, 4320, 855, 375},
        {"txtw", 9600, 4800, 855, 375},        {"txtmin", 9600, 5280, 855, 375},
        {"txtmax", 9600, 5760, 855, 375},      {"Label6", 8040, 3960, 1455, 255},
        {"Label7", 8040, 4440, 1575, 255},     {"Label8", 8040, 4920, 1455, 255},
        {"Label9", 8040, 5400, 1455, 255},     {"Label10", 8040, 5880, 1455, 255},
        {"labelc1", 5160, 3720, 2655, 375},    {"Labelc2", 5160, 4320, 2655, 375},
        {"Labelc3", 5160, 4920, 2655, 375},    {"Labelc4", 5160, 5520, 2655, 375},
        {"Labell1", 5160, 6120, 2655, 375},    {"Labell2", 5160, 6720, 2655, 375},
        {"Labell3", 5160, 7320, 2655, 375},    {"Labell4", 5160, 7920, 2655, 375},
        {"Command3", 8640, 6600, 855, 495},    {"Command4", 9600, 6600, 855, 495},
        {"Command5", 8640, 7440, 855, 495},    {"Picture1", 720, 120, 4095, 3375},
        {"Picture2", 720, 3480, 4095, 4935},   {"Label11", 9000, 120, 1215, 255},
        {"Command6", 9600, 7440, 855, 495},    {"Picture3", 3480, 1920, 4935, 4215},
        {"Image3", 10320, 120, 555, 585},
        // A horizontal line from (4800, 3480) to (11040, 3480), one pixel thick.
        {"Line1", 4800, 3480, 11040 - 4800 + 15, 15},
    };
    for (const auto &row : table)
        QTest::newRow(row.name) << QString::fromLatin1(row.name)
                                << QRect(row.left, row.top, row.width, row.height);
}

// For example, Label1 at 8040, 1080 and 1455 by 255 twips must sit at 536, 72 with a size of 97 by
// 17 pixels.
void TestLayout::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    Fixture f;
    QWidget *control = f.widget(name);
    // QVERIFY returns from the slot on failure, so a wrong name never reaches the dereference
    // below.
    QVERIFY(control);
    QCOMPARE(control->geometry(),
             QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())));
}

void TestLayout::tooltips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tooltip");
    // Texts are compared exactly, so case and the trailing blank of the txtfrequenza row both
    // count.
    QTest::newRow("txttweeter") << "txttweeter" << "inserire impedenza in ohm del tweeter";
    QTest::newRow("txtwoofer") << "txtwoofer" << "Inserire impedenza in ohm del woofer";
    QTest::newRow("txtfrequenza") << "txtfrequenza" << "Inserire la frequenza di taglio in Hertz ";
    QTest::newRow("txttw") << "txttw" << "impedenza del tweeter in ohm";
    QTest::newRow("txtmd") << "txtmd" << "impedenza del midrange in ohm";
    QTest::newRow("txtw") << "txtw" << "impedenza del woofer in ohm";
    QTest::newRow("txtmin") << "txtmin" << "inserire qui il taglio di frequenza minimo";
    QTest::newRow("txtmax") << "txtmax" << "inserire qui il taglio di frequenza massimo";
}

void TestLayout::tooltips()
{
    QFETCH(QString, name);
    QFETCH(QString, tooltip);
    Fixture f;
    QCOMPARE(f.widget(name)->toolTip(), tooltip);
    // The fields are the only controls with a tooltip.
    int withTooltip = 0;
    // findChildren searches recursively, so every descendant of the form is counted, not only its
    // direct children.
    for (const QWidget *control : f.form.findChildren<QWidget *>())
        withTooltip += control->toolTip().isEmpty() ? 0 : 1;
    // Each row repeats the same count, which must equal the eight rows of tooltips_data.
    QCOMPARE(withTooltip, 8);
}

void TestLayout::fontsAndColours()
{
    Fixture f;
    // Where the tests run, on Debian and under Wine (which offers the host's
    // fonts, and no "MS Sans Serif" among the faces Qt lists), the form is
    // drawn in its stand-in.
    const QString face = QStringLiteral("FreeSans");
    const QFont formFont = f.form.font();
    QCOMPARE(formFont.family(), face);
    // The form's 8.25 points reach the labels and fields below through font inheritance or their
    // own settings; either way each must report 8.25.
    QCOMPARE(formFont.pointSizeF(), 8.25);
    QCOMPARE(f.widget("Label1")->font().pointSizeF(), 8.25);
    QCOMPARE(f.widget("txttweeter")->font().pointSizeF(), 8.25);
    // These three labels must use 12-point plain text in the same face as the form.
    for (const char *name : {"Label4", "lblc1", "Labell4"}) {
        const QFont font = f.widget(name)->font();
        QCOMPARE(font.pointSizeF(), 12.0);
        QCOMPARE(font.family(), face);
        QVERIFY(!font.bold() && !font.italic() && !font.underline());
    }
    // After the requested family is checked, QFontInfo confirms that the system actually resolved
    // that face.
    QCOMPARE(QFontInfo(formFont).family(), face);

    // Reads one colour role from the palette of the named control.
    const auto colour = [&](const char *name, QPalette::ColorRole role) {
        return f.widget(name)->palette().color(role);
    };
    QCOMPARE(colour("Label4", QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(colour("Label5", QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(colour("lblc1", QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(colour("Labell4", QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(colour("Command1", QPalette::Button), QColor(0, 255, 255));
    QCOMPARE(colour("Command3", QPalette::Button), QColor(0, 255, 255));
    QCOMPARE(colour("Command2", QPalette::Button), QColor(255, 255, 255));
    QCOMPARE(colour("Command4", QPalette::Button), QColor(255, 255, 255));
    // Only equality is required here: Command1 and Command5 share a button text colour, whichever
    // it is.
    QCOMPARE(colour("Command1", QPalette::ButtonText), colour("Command5", QPalette::ButtonText));
    // Label1 keeps the form's text colour, unlike the red and blue labels above.
    QCOMPARE(colour("Label1", QPalette::WindowText), f.form.palette().color(QPalette::WindowText));

    // Labels are opaque and start their text at the top-left corner.
    auto *label = f.label("lblc1");
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(label->wordWrap());
}

void TestLayout::captionsFitTheirLabels_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                             "Label8", "Label9", "Label10", "Label11"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Measured in the face actually resolved: each static caption stays on one
// line inside its label.
void TestLayout::captionsFitTheirLabels()
{
    QFETCH(QString, name);
    Fixture f;
    QLabel *label = f.label(name);
    const QFontMetrics metrics(label->font());
    // horizontalAdvance measures the whole caption laid out on one line; the message gives both
    // widths when it does not fit.
    QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
             qPrintable(QStringLiteral("%1 px for %2 px").arg(metrics.horizontalAdvance(label->text()))
                            .arg(label->width())));
    // With word wrap on, heightForWidth gives the height the text needs at this width, so a
    // caption that wraps to a second line overflows the height.
    QVERIFY(label->heightForWidth(label->width()) <= label->height());
}

// The widest captions the calculations can write: the longest numbers come
// from the largest inputs of opposite signs.
void TestLayout::longestResultsFit()
{
    Fixture f;
    QLabel *label = f.label("lblc1");
    // Each row holds three field texts at the ends of the 16-bit range, -32768 and 32767.
    const std::array<std::array<std::string_view, 3>, 3> inputs{{
        {"-32768", "32767", "32767"},
        {"32767", "-32768", "-32767"},
        {"-32768", "-32767", "1"},
    }};
    for (const auto &fields : inputs) {
        const dividra::Calculation calculation = dividra::calculateTwoWay(fields);
        // std::get_if returns null unless the Calculation variant holds a Network, so a row whose
        // calculation yields anything else fails here.
        const auto *network = std::get_if<dividra::Network>(&calculation);
        QVERIFY(network);
        for (const dividra::Component component : dividra::kTwoWayComponents) {
            const std::string caption = dividra::resultCaption(component, (*network)[component]);
            // Every caption goes through the same label, lblc1, so all are held to its size; each
            // caption is also the failure message.
            label->setText(QString::fromStdString(caption));
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), caption.c_str());
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                     caption.c_str());
        }
    }
}

void TestLayout::stacking_data()
{
    QTest::addColumn<bool>("helpShown");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("expected");

    // Points are in form pixels. Picture1 covers rows 8 to 232 and Picture2 starts at row 232, so
    // both cover this point; expecting Picture2 requires it to lie above Picture1.
    QTest::newRow("diagrams meet") << false << QPoint(100, 232) << "Picture2";
    // txtmd covers x 640 to 696 and Label7 covers x 536 to 640, so at x 640 they overlap and the
    // field must be on top.
    QTest::newRow("midrange field over its caption") << false << QPoint(640, 300) << "txtmd";
    QTest::newRow("result label") << false << QPoint(400, 140) << "lbll1";
    QTest::newRow("help over a label") << true << QPoint(400, 140) << "Picture3";
    QTest::newRow("help over a diagram") << true << QPoint(250, 200) << "Picture3";
    // Picture3 covers x 232 to 560 and y 128 to 408, so this point on Line1 (row 232) falls inside
    // it, while x 600 in the next row lies outside it.
    QTest::newRow("help over the line") << true << QPoint(500, 232) << "Picture3";
    QTest::newRow("line beyond the help") << true << QPoint(600, 232) << "Line1";
    QTest::newRow("help over a field caption") << true << QPoint(540, 300) << "Picture3";
    QTest::newRow("field beside the help") << true << QPoint(650, 300) << "txtmd";
    // Command3 covers x 576 to 632 and y 440 to 472, below the help picture's last row, 408.
    QTest::newRow("button below the help") << true << QPoint(600, 450) << "Command3";
}

// What receives a click at a point, as Qt finds it: the topmost shown
// control there that takes the mouse.
void TestLayout::stacking()
{
    QFETCH(bool, helpShown);
    QFETCH(QPoint, point);
    QFETCH(QString, expected);
    Fixture f;
    // childAt skips hidden widgets, so hiding Picture3 takes it out of the search entirely.
    f.widget("Picture3")->setVisible(helpShown);
    // Qt 6.8 passes over a line one pixel high: the form itself takes the click.
    if (expected == QStringLiteral("Line1") && QLibraryInfo::version() >= QVersionNumber(6, 8))
        expected = QStringLiteral("Form1");
    const QWidget *top = f.form.childAt(point);
    // childAt returns null where no child takes the point; the form's own name is then compared
    // instead.
    QCOMPARE(top ? top->objectName() : f.form.objectName(), expected);
}

// Each descendant's geometry is recorded once, then compared index by index after every resize,
// relying on findChildren's list staying in the same order.
void TestLayout::layoutIgnoresResizing()
{
    Fixture f;
    QList<QRect> before;
    const QList<QWidget *> controls = f.form.findChildren<QWidget *>();
    for (const QWidget *control : controls)
        before << control->geometry();
    // Larger, smaller, and the form's own 737 by 573 pixels.
    for (const QSize size : {QSize(1000, 800), QSize(300, 200), QSize(737, 573)}) {
        f.form.resize(size);
        for (int i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry(), before[i]);
    }
    f.form.showMaximized();
    // Processes the pending events from maximizing so that any resulting relayout has happened
    // before the comparison.
    QCoreApplication::processEvents();
    for (int i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), before[i]);
}

namespace {

// Converting to RGB32 makes every grab compare as opaque 32-bit pixels, whatever format grab
// produced.
QImage grabbed(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// HSL lightness, from 0 to 255.
int lightness(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y).lightness();
}

} // namespace

// Fields sink into the form, lit from the top left; graphical buttons are
// one flat fill in their colour.
void TestLayout::classicLook()
{
    // For every field of both lists, the left edge must be darker than the right and the top
    // darker than the bottom, sampled at the middle of each edge.
    Fixture f;
    for (const QString &name : kTwoWayFields + kThreeWayFields) {
        const QImage field = grabbed(f.widget(name));
        const int w = field.width(), h = field.height();
        QVERIFY2(lightness(field, 0, h / 2) < lightness(field, w - 1, h / 2), qPrintable(name));
        QVERIFY2(lightness(field, w / 2, 0) < lightness(field, w / 2, h - 1), qPrintable(name));
    }
    // Every pixel of the band must equal the fill exactly, so any gradient or blended edge there
    // fails.
    for (const char *name : {"Command1", "Command2", "Command3", "Command4"}) {
        QPushButton *button = f.button(QString::fromLatin1(name));
        const QImage face = grabbed(button);
        const QColor fill = button->palette().color(QPalette::Button);
        // The bevel fills the box: its last column and row are the shadow.
        const QRgb shadow = button->palette().color(QPalette::Shadow).rgb();
        // The samples are taken at the middle of the last column and the last row.
        QCOMPARE(face.pixel(face.width() - 1, face.height() / 2), shadow);
        QCOMPARE(face.pixel(face.width() / 2, face.height() - 1), shadow);
        // A band inside the bevel, above the caption.
        for (int y = 3; y < 8; ++y)
            for (int x = 3; x < face.width() - 3; ++x)
                QVERIFY2(face.pixelColor(x, y) == fill,
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y)));
    }
}

void TestLayout::focusIsVisible_data()
{
    QTest::addColumn<QString>("name");
    // Besides fields and buttons, the three picture boxes must show focus too.
    for (const char *name : {"txttweeter", "txtmax", "Command1", "Command4", "Command5", "Command6",
                             "Picture1", "Picture2", "Picture3"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Whatever holds the focus shows it.
void TestLayout::focusIsVisible()
{
    QFETCH(QString, name);
    Fixture f;
    // Focus only reaches widgets in the active window, so the form is activated first.
    QVERIFY(f.activate());
    QWidget *control = f.widget(name);
    // Shown so that Picture3, hidden by default, can take focus and be grabbed.
    control->show();
    // Focus is first put on a different field, so the first grab is of the control without focus.
    f.widget(name == "txttweeter" ? QStringLiteral("txtwoofer") : QStringLiteral("txttweeter"))->setFocus();
    const QImage without = grabbed(control);
    control->setFocus();
    QVERIFY(control->hasFocus());
    const QImage with = grabbed(control);
    // Any visible difference counts; its form is checked only for buttons, below.
    QVERIFY(with != without);
    // A focused button is the default: framed dark to its last column and row.
    if (qobject_cast<QPushButton *>(control)) {
        const QRgb shadow = control->palette().color(QPalette::Shadow).rgb();
        QCOMPARE(with.pixel(with.width() - 1, with.height() / 2), shadow);
        QCOMPARE(with.pixel(with.width() / 2, with.height() - 1), shadow);
    }
}

// QTEST_MAIN builds a QApplication for these widget tests; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
