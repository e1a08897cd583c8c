#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace tramonel::fleet {

// The picture of an axle layout: a file named after the layout's description with the
// extension .png, .jpg or .jpeg, in any case, looked for in the user's own folder first
// ("eixos" in the data folder) and then in the folder installed with the program.
class AxlePictures {
public:
    // The folders searched, in order.
    explicit AxlePictures(QStringList folders = defaultFolders());

    // The user's folder, then the folder beside the program (a build tree), then the
    // installed one.
    static QStringList defaultFolders();

    struct Picture {
        QImage image; // null when there is none to show
        QString file; // the file found, if any
        QString problem; // short text shown instead of a picture
    };
    // The first file found that can be read; a missing or unreadable picture gives a
    // null image and the text to show in its place.
    Picture load(const QString& descricao) const;
    // Files that would show the layout, in the order they are tried.
    QStringList candidates(const QString& descricao) const;

    const QStringList& folders() const { return folders_; }

private:
    QStringList folders_;
};

} // namespace tramonel::fleet
