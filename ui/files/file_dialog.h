#pragma once

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace samplestat {

// A kind of file a dialog offers: "Изображение PNG (*.png)" with the suffix "png".
struct FileType {
    QString filter;
    QString suffix;
};

struct ChosenFile {
    QString path;
    int type; // the index of the type whose filter was chosen
};

// A line of text the save dialog asks beside the file's name: `label` its caption, `text` what
// it starts with and, once the dialog is accepted, what the user left there.
struct DialogField {
    QString label;
    QString text;
};

// The window's file dialogs, in Russian as the rest of the window. Each one opens in the
// folder the last accepted one was in, for this run only: neither that folder nor Qt's own
// dialog state (history, view mode) is kept for the next run, nor read from an earlier one.
std::optional<QString> askFileToOpen(QWidget* parent, const QString& caption,
                                     const QList<FileType>& types);

// A name typed without a suffix gets the chosen type's suffix; an existing file is replaced
// only after the user agrees. A field, when given, is asked under the file's type.
std::optional<ChosenFile> askFileToSave(QWidget* parent, const QString& caption,
                                        const QList<FileType>& types, DialogField* field = nullptr);

} // namespace samplestat
