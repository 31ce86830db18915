// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <map>
#include <stdexcept>
#include <utility>

namespace {

// The element's text content and every element below it, by tag name.
struct Element {
    // The element's local name, as the reader reports it, without any namespace prefix.
    QString tag;
    // Every character chunk directly inside this element, whitespace included, so only leaf
    // elements such as <string> or <x> hold a meaningful text.
    QString text;
    QList<Element> children;

    // Returns the first child with that tag, so later duplicates are never seen; the pointer stays
    // valid only while this element's children are unchanged.
    const Element *child(const QString &name) const
    {
        for (const Element &c : children)
            if (c.tag == name)
                return &c;
        return nullptr;
    }
    // An absent child gives an empty string, which toInt turns into 0; a geometry without a
    // <height> thus reads as height 0.
    QString childText(const QString &name) const
    {
        const Element *c = child(name);
        return c ? c->text : QString();
    }
    // Declared last, so the aggregate initialiser in readElement lists it fourth, after the empty
    // text and children.
    QXmlStreamAttributes attributes;
};

// Expects the reader on a start element and recurses for each nested one, stopping at the matching
// end element or at an error; on error it returns what was read so far, and the caller must check
// hasError.
Element readElement(QXmlStreamReader &xml)
{
    // Name and attributes are taken before readNext moves the reader past this start element.
    Element element{xml.name().toString(), {}, {}, xml.attributes()};
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isStartElement())
            element.children.append(readElement(xml));
        else if (xml.isCharacters())
            element.text += xml.text();
        else if (xml.isEndElement())
            break;
    }
    return element;
}

// The active colour of a role in a palette property.
std::optional<QColor> paletteColour(const Element &palette, const QString &role)
{
    // Only the active colour group counts; inactive and disabled colours are ignored.
    const Element *active = palette.child(QStringLiteral("active"));
    if (!active)
        return std::nullopt;
    // The first role entry with that name and a brush colour wins; a matching entry without a
    // colour lets the search go on.
    for (const Element &colourRole : active->children) {
        if (colourRole.attributes.value(QLatin1String("role")) != role)
            continue;
        const Element *brush = colourRole.child(QStringLiteral("brush"));
        const Element *colour = brush ? brush->child(QStringLiteral("color")) : nullptr;
        if (colour)
            return QColor(colour->childText(QStringLiteral("red")).toInt(),
                          colour->childText(QStringLiteral("green")).toInt(),
                          colour->childText(QStringLiteral("blue")).toInt());
    }
    return std::nullopt;
}

// The properties the page takes as they stand, each a text.
const std::map<QString, QString FormControl::*> kTextProperties{
    {QStringLiteral("text"), &FormControl::text},
    {QStringLiteral("toolTip"), &FormControl::toolTip},
    {QStringLiteral("accessibleName"), &FormControl::accessibleName},
    {QStringLiteral("accessibleDescription"), &FormControl::accessibleDescription},
    {QStringLiteral("buddy"), &FormControl::buddy},
    {QStringLiteral("source"), &FormControl::source},
};

// Reads only the widget's direct <property> children; properties without a value element and
// unknown names are skipped, and nested widgets are not read here.
FormControl readControl(const Element &widget)
{
    FormControl control;
    control.className = widget.attributes.value(QLatin1String("class")).toString();
    control.name = widget.attributes.value(QLatin1String("name")).toString();
    for (const Element &property : widget.children) {
        if (property.tag != QStringLiteral("property") || property.children.isEmpty())
            continue;
        const QString name = property.attributes.value(QLatin1String("name")).toString();
        // The value is the property's first child element, such as <string>, <rect>, <font> or
        // <bool>.
        const Element &value = property.children.front();
        if (name == QStringLiteral("geometry")) {
            // <rect><x>10</x><y>20</y><width>100</width><height>25</height></rect> becomes
            // QRect(10, 20, 100, 25).
            control.geometry = QRect(value.childText(QStringLiteral("x")).toInt(),
                                     value.childText(QStringLiteral("y")).toInt(),
                                     value.childText(QStringLiteral("width")).toInt(),
                                     value.childText(QStringLiteral("height")).toInt());
        } else if (const auto text = kTextProperties.find(name); text != kTextProperties.end()) {
            // Stores the text through the member pointer the table maps the property name to.
            control.*text->second = value.text;
        } else if (name == QStringLiteral("font")) {
            // Without <pointsize> the size stays unset; bold is false unless the font says exactly
            // "true".
            if (const Element *size = value.child(QStringLiteral("pointsize")))
                control.pointSize = size->text.toInt();
            control.bold = value.childText(QStringLiteral("bold")) == QStringLiteral("true");
        } else if (name == QStringLiteral("palette")) {
            control.windowText = paletteColour(value, QStringLiteral("WindowText"));
            control.button = paletteColour(value, QStringLiteral("Button"));
        } else if (name == QStringLiteral("alignment")) {
            control.alignment = value.text;
        } else if (name == QStringLiteral("autoFillBackground")) {
            control.autoFillBackground = value.text == QStringLiteral("true");
        } else if (name == QStringLiteral("visible")) {
            // Visible unless the value is exactly "false"; clickable only when exactly "true".
            control.visible = value.text != QStringLiteral("false");
        } else if (name == QStringLiteral("clickable")) {
            control.clickable = value.text == QStringLiteral("true");
        } else if (name == QStringLiteral("frameShape")) {
            // Any frame shape other than NoFrame, an unrecognised string included, counts as
            // framed.
            control.framed = value.text != QStringLiteral("QFrame::NoFrame");
        } else if (name == QStringLiteral("maxLength")) {
            control.maxLength = value.text.toInt();
        }
    }
    return control;
}

} // namespace

// ERROR is written on every failure, so it must not be null.
std::optional<FormFile> readFormFile(QIODevice &device, QString *error)
{
    QXmlStreamReader xml(&device);
    // The root element must be <ui>; anything else is refused before the tree is read.
    if (!xml.readNextStartElement() || xml.name() != QStringLiteral("ui")) {
        *error = QStringLiteral("not a form file");
        return std::nullopt;
    }
    const Element ui = readElement(xml);
    if (xml.hasError()) {
        *error = xml.errorString();
        return std::nullopt;
    }
    // The first top-level <widget> is the form; any further ones are ignored.
    const Element *form = ui.child(QStringLiteral("widget"));
    if (!form) {
        *error = QStringLiteral("the form file has no form");
        return std::nullopt;
    }
    FormFile file;
    // The form's own geometry gives the page size; of its other properties only windowTitle is
    // kept, and where several match, the last one wins.
    const FormControl formItself = readControl(*form);
    file.size = formItself.geometry.size();
    for (const Element &property : form->children)
        if (property.attributes.value(QLatin1String("name")) == QStringLiteral("windowTitle") && !property.children.isEmpty())
            file.title = property.children.front().text;
    // Only the form's direct child widgets become controls, in file order.
    for (const Element &widget : form->children)
        if (widget.tag == QStringLiteral("widget"))
            file.controls.append(readControl(widget));
    if (const Element *tabStops = ui.child(QStringLiteral("tabstops")))
        for (const Element &stop : tabStops->children)
            file.tabOrder.append(stop.text);
    // Runs after the tab order is read: a control is focusable exactly when its name appears among
    // the tab stops.
    for (FormControl &control : file.controls)
        control.focusable = file.tabOrder.contains(control.name);
    return file;
}

// Both an unreadable file and a malformed form throw, with the path in front of the reason.
FormFile readFormFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
    QString error;
    std::optional<FormFile> form = readFormFile(file, &error);
    if (!form)
        throw std::runtime_error(path.toStdString() + ": " + error.toStdString());
    return *std::move(form);
}

// Texts are written only when non-empty, so a reader must take a missing key as empty; source,
// fonts, colours and flags are not written at all.
QByteArray formJson(const FormFile &form)
{
    QJsonArray controls;
    for (const FormControl &c : form.controls) {
        const QRect g = c.geometry;
        QJsonObject control{{QStringLiteral("name"), c.name},
                            {QStringLiteral("className"), c.className},
                            {QStringLiteral("rect"), QJsonObject{{QStringLiteral("x"), g.x()},
                                                                 {QStringLiteral("y"), g.y()},
                                                                 {QStringLiteral("width"), g.width()},
                                                                 {QStringLiteral("height"), g.height()}}}};
        const std::pair<const char *, QString> texts[] = {{"text", c.text},
                                                          {"toolTip", c.toolTip},
                                                          {"buddy", c.buddy},
                                                          {"accessibleName", c.accessibleName},
                                                          {"accessibleDescription", c.accessibleDescription}};
        for (const auto &[key, value] : texts)
            if (!value.isEmpty())
                control.insert(QLatin1String(key), value);
        controls.append(control);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("title"), form.title},
                                     {QStringLiteral("width"), form.size.width()},
                                     {QStringLiteral("height"), form.size.height()},
                                     {QStringLiteral("controls"), controls},
                                     {QStringLiteral("tabOrder"), QJsonArray::fromStringList(form.tabOrder)}})
        .toJson(QJsonDocument::Indented);
}

// QSaveFile writes beside PATH and replaces it only on commit, so a failed write leaves any
// existing file as it was.
void saveFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
}
