// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the browser edition: one HTML file holding the form as the form file
// describes it, its style and script, the pictures as SVG, the font and the
// numeric core as WebAssembly. Nothing of the form is typed here: positions,
// sizes, captions, tooltips, tab order, access keys, fonts and colours come
// from the form file; the help text, the form's font size and its sections
// from the texts every edition shares.
#include "formfile.h"
#include "formfont.h"
#include "helptext.h"
#include "messages.h"
#include "sections.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
    return file.readAll();
}

// Qt reads points at 96 dots per inch on the desktops the form was drawn
// for: CSS pixels.
QString pixels(double points)
{
    return QString::number(points * 96.0 / 72.0, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")))
           + QStringLiteral("px");
}

// A caption's "&" marks its access key, "&&" is an ampersand: the key, and
// the caption with the key underlined.
struct Caption {
    QString html;
    QString key;
};

Caption caption(const QString &text)
{
    Caption result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&' && result.key.isEmpty()) {
                result.key = text[i].toLower();
                result.html += QStringLiteral("<u>") + escaped(text[i]) + QStringLiteral("</u>");
                continue;
            }
        }
        result.html += escaped(QString(text[i]));
    }
    return result;
}

// An SVG from the artwork generator, ready to stand inside the page: no XML
// declaration, no generator's title, drawn at its own pixel size, hidden
// from assistive technology (the box names it).
QString inlineSvg(const QString &path)
{
    QString svg = QString::fromUtf8(readAll(path));
    svg.remove(QRegularExpression(QStringLiteral("<\\?xml[^>]*\\?>\\s*")));
    svg.remove(QRegularExpression(QStringLiteral("<title>[^<]*</title>\\s*<desc>[^<]*</desc>\\s*")));
    // Its own pixel size, from the view box: one SVG unit is one CSS pixel.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("viewBox=\"0 0 (\\d+) (\\d+)\"")).match(svg);
    if (!box.hasMatch())
        throw std::runtime_error(path.toStdString() + ": no view box");
    svg.replace(QRegularExpression(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\"")),
                QStringLiteral("<svg width=\"%1\" height=\"%2\" aria-hidden=\"true\" focusable=\"false\"")
                    .arg(box.captured(1), box.captured(2)));
    // The blank lines between elements cost bytes only.
    svg.remove(QRegularExpression(QStringLiteral("\\n\\s*\\n")));
    return svg.trimmed();
}

QString sha256(const QByteArray &data)
{
    return QStringLiteral("'sha256-%1'").arg(
        QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toBase64()));
}

struct Inputs {
    QString form, pictures, style, fontScript, script, core, font, boldFont, title, description, output;
};

// The form's face in the page, ButtonFace as every current browser draws it.
const QColor kFace(0xef, 0xef, 0xef);

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor &colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text colour of the form as the page shows it: where it does not stand
// out from the face by 4.5:1, as WCAG asks of text, it is darkened, its hue
// kept, just enough (the titles' pure red becomes a deeper one).
QColor legible(const QColor &colour)
{
    for (int scale = 255; scale > 0; --scale) {
        const QColor darker(colour.red() * scale / 255, colour.green() * scale / 255, colour.blue() * scale / 255);
        if (contrast(darker, kFace) >= 4.5)
            return darker;
    }
    return Qt::black;
}

// The rules of the style sheet: the form's layout, which holds where the
// form fits, and what every layout shares.
struct Style {
    QString form, shared;
};

// Where a result of a section is shown: its caption names the component
// until the first "Calcola"; the fields it is computed from.
const dividra::Section *resultOf(const QString &name)
{
    for (const dividra::Section &section : dividra::kSections)
        for (const dividra::ResultPlace &result : section.results)
            if (fromView(result.label) == name)
                return &section;
    return nullptr;
}

// The markup of one control, and its rules in the style sheet.
void writeControl(const FormControl &c, const QString &pictures, QString &html, Style &css)
{
    const QRect g = c.geometry;
    // Two ids: the form's own rules win over the style sheet's defaults.
    css.form += QStringLiteral("#Form1 #%1{left:%2px;top:%3px;width:%4px;height:%5px")
                    .arg(c.name).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    if (c.pointSize)
        css.form += QStringLiteral(";font-size:") + pixels(*c.pointSize);
    css.form += QStringLiteral("}\n");
    QString look;
    if (c.bold)
        look += QStringLiteral(";font-weight:bold");
    if (c.windowText)
        look += QStringLiteral(";color:") + legible(*c.windowText).name();
    if (c.button)
        look += QStringLiteral(";background:") + c.button->name();
    if (c.alignment.contains(QStringLiteral("AlignHCenter")) || c.alignment.contains(QStringLiteral("AlignCenter")))
        look += QStringLiteral(";text-align:center");
    else if (c.alignment.contains(QStringLiteral("AlignRight")) || c.alignment.contains(QStringLiteral("AlignTrailing")))
        look += QStringLiteral(";text-align:right");
    if (!c.alignment.isEmpty() && !c.alignment.contains(QStringLiteral("AlignTop")))
        throw std::runtime_error(c.name.toStdString() + ": only text aligned to the top is drawn");
    if (!look.isEmpty())
        css.shared += QStringLiteral("#Form1 #%1{%2}\n").arg(c.name, look.mid(1));

    const QString id = QStringLiteral(" id=\"%1\"").arg(c.name);
    const QString hidden = c.visible ? QString() : QStringLiteral(" hidden");
    const QString tab = c.focusable ? QStringLiteral(" tabindex=\"0\"") : QString();
    // Described as on the desktop; a hidden element holds the description,
    // which every browser reads through aria-describedby.
    QString described;
    if (!c.accessibleDescription.isEmpty()) {
        described = QStringLiteral(" aria-describedby=\"%1-description\"").arg(c.name);
        html += QStringLiteral("<span id=\"%1-description\" hidden>%2</span>\n")
                    .arg(c.name, escaped(c.accessibleDescription));
    }
    const QString tip = c.toolTip.isEmpty() ? QString()
                                            : QStringLiteral(" title=\"%1\"").arg(escaped(c.toolTip));
    if (c.className == QStringLiteral("QLabel")) {
        const QString fill = c.autoFillBackground ? QStringLiteral(" class=\"control filled\"")
                                                  : QStringLiteral(" class=\"control\"");
        const bool heading = std::any_of(dividra::kSections.begin(), dividra::kSections.end(),
                                         [&c](const dividra::Section &s) { return fromView(s.heading) == c.name; });
        if (!c.buddy.isEmpty())
            html += QStringLiteral("<label%1 for=\"%2\"%3%4>%5</label>\n")
                        .arg(id, c.buddy, fill, described, escaped(c.text));
        else if (heading) // a section's title, which a screen reader lists
            html += QStringLiteral("<h2%1%2%3>%4</h2>\n").arg(id, fill, described, escaped(c.text));
        else if (const dividra::Section *section = resultOf(c.name)) {
            // A result, computed from its section's fields; new results are
            // announced once, together, by the page's announcer.
            QStringList fields;
            for (const std::string_view field : section->fields)
                fields << fromView(field);
            html += QStringLiteral("<li><output%1%2 for=\"%3\" aria-live=\"off\"%4>%5</output></li>\n")
                        .arg(id, fill, fields.join(u' '), described, escaped(c.text));
        } else
            html += QStringLiteral("<div%1%2%3>%4</div>\n").arg(id, fill, described, escaped(c.text));
    } else if (c.className == QStringLiteral("QLineEdit")) {
        const int maxLength = std::min(c.maxLength.value_or(dividra::kLongestField), dividra::kLongestField);
        html += QStringLiteral("<input%1 class=\"control\" type=\"text\" maxlength=\"%2\" autocomplete=\"off\" autocapitalize=\"off\""
                               " spellcheck=\"false\"%3%4>\n")
                    .arg(id).arg(maxLength).arg(tip, described);
    } else if (c.className == QStringLiteral("QPushButton")) {
        const Caption text = caption(c.text);
        const QString key = text.key.isEmpty()
                                ? QString()
                                : QStringLiteral(" accesskey=\"%1\" aria-keyshortcuts=\"Alt+%2\"")
                                      .arg(text.key, text.key.toUpper());
        html += QStringLiteral("<button%1 class=\"control\" type=\"button\"%2%3%4>%5</button>\n")
                    .arg(id, key, tip, described, text.html);
    } else if (c.className == QStringLiteral("PictureBox")) {
        const QString name = QFileInfo(c.source).completeBaseName();
        const QString classes = c.framed ? QStringLiteral("control picture framed") : QStringLiteral("control picture");
        html += QStringLiteral("<div%1 class=\"%2\" role=\"img\" aria-label=\"%3\"%4%5%6>%7</div>\n")
                    .arg(id, classes, escaped(c.accessibleName), tab, described, hidden,
                         inlineSvg(QDir(pictures).filePath(name + QStringLiteral(".svg"))));
    } else if (c.className == QStringLiteral("QFrame")) {
        html += QStringLiteral("<hr%1 class=\"control\">\n").arg(id);
    } else {
        throw std::runtime_error(c.name.toStdString() + ": no page control for " + c.className.toStdString());
    }
}

// What the script and the page's test know of the form, from the one table
// every edition reads: the sections' controls in order, the kinds of answer
// the core gives and the longest field. The page has already placed each of
// these controls, so each is the form's.
QByteArray facts()
{
    QJsonArray sections;
    for (const dividra::Section &section : dividra::kSections) {
        QJsonArray fields, results;
        for (const std::string_view field : section.fields)
            fields.append(fromView(field));
        for (const dividra::ResultPlace &result : section.results)
            results.append(fromView(result.label));
        sections.append(QJsonObject{{QStringLiteral("heading"), fromView(section.heading)},
                                    {QStringLiteral("calculate"), fromView(section.calculate)},
                                    {QStringLiteral("clear"), fromView(section.clear)},
                                    {QStringLiteral("fields"), fields},
                                    {QStringLiteral("results"), results}});
    }
    const QJsonObject answers{{QStringLiteral("results"), int(dividra::Answer::Results)},
                              {QStringLiteral("refusal"), int(dividra::Answer::Refusal)},
                              {QStringLiteral("fault"), int(dividra::Answer::Fault)}};
    return QJsonDocument(QJsonObject{{QStringLiteral("sections"), sections},
                                     {QStringLiteral("answers"), answers},
                                     {QStringLiteral("longestField"), dividra::kLongestField}})
        .toJson(QJsonDocument::Compact);
}

// The page is written twice: the single file, which asks for nothing, and
// the site's index.html, which links the web app's manifest and has its
// service worker: its policy allows those from its own origin, and the
// worker's fetches there.
struct Page {
    QByteArray html;
    QString policy;
};

Page page(const Inputs &in, const FormFile &form, bool site)
{
    // The document's order is the keyboard's: what no section holds and
    // the tab key skips (the credit, the logo, the line); then each section,
    // a group named by its title, with its fields and their captions, its
    // buttons and its results as a list; then the other tab stops in the
    // form's tab order. Every control once.
    QString html;
    Style css;
    QStringList placed, stops;
    const auto write = [&](const QString &name) {
        const auto found = std::find_if(form.controls.begin(), form.controls.end(),
                                        [&name](const FormControl &c) { return c.name == name; });
        if (found == form.controls.end())
            throw std::runtime_error("the form has no control " + name.toStdString());
        FormControl c = *found;
        // The help picture carries its text for screen readers, as in the window.
        if (c.clickable && c.accessibleDescription.isEmpty())
            c.accessibleDescription = QString::fromStdString(helpDescription());
        writeControl(c, in.pictures, html, css);
        placed << name;
        if (c.focusable)
            stops << name;
    };
    const auto captionOf = [&form](std::string_view field) {
        for (const FormControl &c : form.controls)
            if (c.buddy == fromView(field))
                return c.name;
        throw std::runtime_error("no caption names the field " + std::string(field));
    };
    QStringList inSections;
    for (const dividra::Section &section : dividra::kSections) {
        inSections << fromView(section.heading) << fromView(section.calculate) << fromView(section.clear);
        for (const std::string_view field : section.fields)
            inSections << fromView(field) << captionOf(field);
        for (const dividra::ResultPlace &result : section.results)
            inSections << fromView(result.label);
    }
    for (const FormControl &c : form.controls)
        if (!c.focusable && !inSections.contains(c.name))
            write(c.name);
    for (const dividra::Section &section : dividra::kSections) {
        html += QStringLiteral("<section class=\"section\" aria-labelledby=\"%1\">\n").arg(fromView(section.heading));
        write(fromView(section.heading));
        for (const std::string_view field : section.fields) {
            write(captionOf(field));
            write(fromView(field));
        }
        write(fromView(section.calculate));
        write(fromView(section.clear));
        html += QStringLiteral("<ul class=\"results\" aria-labelledby=\"%1\">\n").arg(fromView(section.diagram));
        for (const dividra::ResultPlace &result : section.results)
            write(fromView(result.label));
        html += QStringLiteral("</ul>\n</section>\n");
    }
    for (const QString &name : form.tabOrder)
        if (!placed.contains(name))
            write(name);
    if (placed.size() != form.controls.size())
        throw std::runtime_error("a control of the form has no place in the page");
    if (stops != form.tabOrder)
        throw std::runtime_error("the sections' controls do not follow the form's tab order");

    // The form's layout where the form fits the window at the reader's zoom
    // and text size: its width in the browser's own text size (em); where
    // it does not, the page's flowing layout.
    const QString formWidth = QString::number(form.size.width() / 16.0) + QStringLiteral("em");
    css.form = QStringLiteral("#Form1{width:%1px;height:%2px;font-size:%3}\n")
                   .arg(form.size.width()).arg(form.size.height()).arg(pixels(kFormPointSize))
               + css.form;
    QByteArray style = "@media (width >= " + formWidth.toUtf8() + "){\n" + css.form.toUtf8() + "}\n"
                       + css.shared.toUtf8() + readAll(in.style);
    style.replace("FORM_WIDTH", formWidth.toUtf8());

    const QByteArray fontScript = readAll(in.fontScript);
    const QByteArray script = readAll(in.script);
    // Nothing but the page's own style and scripts, named by their hashes;
    // the fonts and the core are bytes in the page, fetched from nowhere.
    // The site's adds the manifest, its icons (which Chromium fetches under
    // the page's img-src), the worker and the worker's fetches, all from
    // its own origin.
    QString policy = QStringLiteral("default-src 'none'; script-src %1 %2 'wasm-unsafe-eval'; style-src %3; "
                                    "img-src data:%4; base-uri 'none'; form-action 'none'")
                         .arg(sha256(fontScript), sha256(script), sha256(style),
                              site ? QStringLiteral(" 'self'") : QString());
    if (site)
        policy += QStringLiteral("; manifest-src 'self'; worker-src 'self'; connect-src 'self'");
    const auto data = [](const char *id, const QByteArray &bytes) {
        return "<script type=\"application/octet-stream\" id=\"" + QByteArray(id) + "\">" + bytes.toBase64()
               + "</script>\n";
    };
    const QByteArray icon = readAll(QDir(in.pictures).filePath(QStringLiteral("icon.svg")));

    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n");
    out += QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"%1\">\n").arg(policy);
    out += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    out += QStringLiteral("<meta name=\"description\" content=\"%1\">\n").arg(escaped(in.description));
    out += QStringLiteral("<title>%1</title>\n").arg(escaped(form.title));
    out += QStringLiteral("<link rel=\"icon\" type=\"image/svg+xml\" href=\"data:image/svg+xml;base64,%1\">\n")
               .arg(QString::fromLatin1(icon.toBase64()));
    if (site)
        out += QStringLiteral("<link rel=\"manifest\" href=\"manifest.webmanifest\">\n");
    out += QStringLiteral("<!-- FreeSans: GNU FreeFont, GPL-3.0-or-later WITH Font-exception-2.0 -->\n");
    out += QStringLiteral("<style>");
    QByteArray bytes = out.toUtf8() + style + "</style>\n";
    bytes += data("font-normal", readAll(in.font)) + data("font-bold", readAll(in.boldFont));
    bytes += "<script>" + fontScript + "</script>\n</head>\n<body>\n";
    QString body;
    // Without a script, or where it cannot start the core, the page says so
    // in place of a form that would do nothing.
    body += QStringLiteral("<noscript><p class=\"unavailable\">%1</p></noscript>\n")
                .arg(escaped(fromView(dividra::kNeedsScript)));
    body += QStringLiteral("<p id=\"unavailable\" class=\"unavailable\" role=\"alert\" hidden>%1</p>\n")
                .arg(escaped(fromView(dividra::kNeedsWebAssembly)));
    body += QStringLiteral("<main id=\"Form1\" aria-labelledby=\"title\">\n<h1 id=\"title\" class=\"unseen\">%1</h1>\n")
                .arg(escaped(form.title));
    body += html;
    body += QStringLiteral("</main>\n");
    // A message: the application's title, the text, one OK button.
    body += QStringLiteral("<dialog id=\"message\" role=\"alertdialog\" aria-labelledby=\"message-title\""
                           " aria-describedby=\"message-text\">\n<div id=\"message-title\">%1</div>\n"
                           "<p id=\"message-text\"></p>\n<button id=\"message-ok\" type=\"button\">OK</button>\n"
                           "</dialog>\n")
                .arg(escaped(in.title));
    body += QStringLiteral("<div id=\"announcer\" aria-live=\"polite\"></div>\n");
    bytes += body.toUtf8();
    bytes += "<script type=\"application/json\" id=\"facts\">" + facts() + "</script>\n";
    bytes += data("core", readAll(in.core));
    bytes += "<script>" + script + "</script>\n</body>\n</html>\n";
    return {bytes, policy};
}

// The web app's icons, as the artwork generator draws them.
const struct {
    const char *file, *sizes, *purpose;
} kAppIcons[] = {{"icon-192.png", "192x192", "any"},
                 {"icon-512.png", "512x512", "any"},
                 {"icon-maskable-512.png", "512x512", "maskable"}};

// The manifest, in Italian: its id, start and scope relative, so that the
// site works under any path; the form's face as its colours.
QByteArray manifest(const Inputs &in)
{
    QJsonArray icons;
    for (const auto &icon : kAppIcons)
        icons.append(QJsonObject{{QStringLiteral("src"), QLatin1String(icon.file)},
                                 {QStringLiteral("sizes"), QLatin1String(icon.sizes)},
                                 {QStringLiteral("type"), QStringLiteral("image/png")},
                                 {QStringLiteral("purpose"), QLatin1String(icon.purpose)}});
    return QJsonDocument(QJsonObject{{QStringLiteral("name"), in.title},
                                     {QStringLiteral("short_name"), in.title},
                                     {QStringLiteral("description"), in.description},
                                     {QStringLiteral("lang"), QStringLiteral("it")},
                                     {QStringLiteral("id"), QStringLiteral("./")},
                                     {QStringLiteral("start_url"), QStringLiteral("./")},
                                     {QStringLiteral("scope"), QStringLiteral("./")},
                                     {QStringLiteral("display"), QStringLiteral("standalone")},
                                     {QStringLiteral("theme_color"), kFace.name()},
                                     {QStringLiteral("background_color"), kFace.name()},
                                     {QStringLiteral("icons"), icons}})
        .toJson(QJsonDocument::Indented);
}

// The site, to be copied as it is onto a static host: the page with its
// manifest and icons, and the service worker, whose cache is named by a
// hash of the other files, so that each release has its own. Beside the
// folder, the policy a server sends as a header.
void writeSite(const Inputs &in, const FormFile &form, const QString &folder, const QString &worker)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error(folder.toStdString() + ": cannot be made");
    const Page index = page(in, form, true);
    QList<std::pair<QString, QByteArray>> files{{QStringLiteral("index.html"), index.html},
                                                {QStringLiteral("manifest.webmanifest"), manifest(in)}};
    for (const auto &icon : kAppIcons)
        files.append({QLatin1String(icon.file), readAll(QDir(in.pictures).filePath(QLatin1String(icon.file)))});
    QCryptographicHash release(QCryptographicHash::Sha256);
    QStringList cached{QStringLiteral("'./'")};
    for (const auto &[name, bytes] : files) {
        release.addData(name.toUtf8());
        release.addData(bytes);
        cached << QStringLiteral("'%1'").arg(name);
        saveFile(QDir(folder).filePath(name), bytes);
    }
    QByteArray sw = readAll(worker);
    sw.replace("@RELEASE@", release.result().toHex().left(16));
    sw.replace("@FILES@", "[" + cached.join(QStringLiteral(", ")).toUtf8() + "]");
    saveFile(QDir(folder).filePath(QStringLiteral("sw.js")), sw);
    saveFile(folder + QStringLiteral(".policy"), index.policy.toUtf8() + "; frame-ancestors 'none'\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 12 && args.size() != 14) {
        std::fprintf(stderr,
                     "usage: %s FORM PICTURES STYLE FONT_SCRIPT SCRIPT CORE FONT BOLD_FONT TITLE DESCRIPTION OUTPUT"
                     " [SITE_FOLDER SERVICE_WORKER]\n",
                     argv[0]);
        return 2;
    }
    const Inputs in{args[1], args[2], args[3], args[4], args[5], args[6],
                    args[7], args[8], args[9], args[10], args[11]};
    try {
        const FormFile form = readFormFile(in.form);
        saveFile(in.output, page(in, form, false).html);
        if (args.size() == 14)
            writeSite(in, form, args[12], args[13]);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
