// SPDX-FileCopyrightText: 2026 Dividra
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QIODevice>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// What the page takes of one control of the form file.
struct FormControl {
    QString className;
    QString name;
    QRect geometry;
    QString text;
    QString toolTip;
    QString accessibleName;
    QString accessibleDescription;
    QString buddy;
    QString source;                // the picture, as ":/pictures/NAME.pixels"
    std::optional<int> pointSize;  // where the control has a font of its own
    bool bold = false;
    std::optional<QColor> windowText;
    std::optional<QColor> button;
    QString alignment;             // as the form file writes it
    bool autoFillBackground = false;
    bool visible = true;
    bool clickable = false;
    bool focusable = false;        // by the tab key
    bool framed = true;            // a picture box's sunken frame
    std::optional<int> maxLength;
};

// The form: its title and size, its controls in the file's order, and the
// order the tab key visits them in.
struct FormFile {
    QString title;
    QSize size;
    QList<FormControl> controls;
    QStringList tabOrder;
};

// Reads a Qt Designer form; nullopt and a reason when it cannot.
std::optional<FormFile> readFormFile(QIODevice &device, QString *error);
// Reads the form file at PATH; throws std::runtime_error, saying why, when it cannot.
FormFile readFormFile(const QString &path);

// The form as the tests, the scripts and the benchmarks read it, so that
// the form file has one reader: its title and size, each control's name,
// class, rectangle and texts in the file's order, and the tab order.
QByteArray formJson(const FormFile &form);

// Writes BYTES to PATH whole or not at all; throws, saying why, when it cannot.
void saveFile(const QString &path, const QByteArray &bytes);
